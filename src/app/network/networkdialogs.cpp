/*
 * Shows the three password and network dialogs on one shared form, whose run() calls an attempt at
 * each OK and closes on success when that attempt returns an empty text. The attempts read the
 * fields, put passwords through the same cleaning and let identifyServer or connectToNetwork
 * decide. A refusal comes back as the text to show, so the dialog stays open with what was typed.
 * The choice to be asked at start-up lives in the profile and is independent of whether
 * identification succeeded.
 */
#include "app/network/networkdialogs.h"

#include <functional>
#include <optional>

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/messages/messageids.h"
#include "bookdb/registry/booklist.h"
#include "config/network/identificationserver.h"
#include "config/settings/profile.h"
#include "viewer/util/qtext.h"

namespace {

// Serves both the check in newPasswordProblem() and the explanation in
// changeAdministratorPassword(), so a new value here changes the rule and its wording together. It
// counts the characters left after cleaning.
constexpr std::size_t kShortestPassword = 4;
constexpr std::string_view kSection = "Settings";
constexpr std::string_view kIdentifyAtStartKey = "DefaultIdentification";

/// A few fields under an explanation, and a line that tells why "OK" was refused.
class FormDialog : public QDialog {
public:
    FormDialog(QWidget* parent, const QString& title, const QString& explanation)
        : QDialog(parent), form_(new QFormLayout(this)) {
        setWindowTitle(title);
        setMinimumWidth(440);
        // Rows are appended in the order of the calls, so the explanation comes first, then the
        // caller's fields, then the rows that run() adds.
        addLabel()->setText(explanation);
    }

    QFormLayout& form() { return *form_; }

    // The layout hands the field to the dialog, which deletes it. The returned pointer is good as
    // long as the dialog lives, so callers can still read it after run().
    QLineEdit* addPassword(const QString& label) {
        auto* edit = new QLineEdit;
        edit->setEchoMode(QLineEdit::Password);
        form_->addRow(label, edit);
        return edit;
    }

    /// `attempt` answers what went wrong, or nothing.
    bool run(const std::function<QString()>& attempt) {
        // To be called once, after the fields have been added: the problem line and the buttons go
        // below whatever is there, and a second call would append them again.
        QLabel* problem = addLabel();
        problem->setObjectName("problem");
        problem->setStyleSheet("color: #c0392b");

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        form_->addRow(buttons);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // Capturing by reference holds because exec() below does not return before the dialog is
        // closed, so `attempt` and `problem` outlive the clicks.
        connect(buttons, &QDialogButtonBox::accepted, this, [&] {
            problem->setText(attempt());
            if (problem->text().isEmpty()) accept();
            // A wrapped message needs height that depends on the width. The dialog grows to fit it
            // and never shrinks: at 440 by 200, a needed height of 240 gives 440 by 240, while 180
            // leaves it as it is.
            resize(size().expandedTo({0, heightForWidth(width())}));
        });
        return exec() == Accepted;
    }

private:
    QLabel* addLabel() {
        auto* label = new QLabel;
        // Without this a QLabel guesses the format, and a message or path that looks like markup
        // would be rendered instead of shown as it is.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        form_->addRow(label);
        return label;
    }

    QFormLayout* form_;
};

/// Empty when cleaning has to drop a character.
std::optional<std::string> cleaned(const QLineEdit& edit) {
    std::string password = toLatin1(edit.text());
    const std::size_t typed = password.size();
    // Cleans in place, so the length before it had to be kept. Just the length is compared: a
    // character that is altered but not dropped passes, and the altered form is what gets used.
    C_IdentificationServer::cleanPassword(password);
    if (password.size() != typed) return std::nullopt;
    return password;
}

bool identifies(const QLineEdit& edit) {
    const auto password = cleaned(edit);
    // A password that lost characters counts as wrong without the server being asked.
    return password && identifyServer.identify(*password);
}

/// Why the password did not identify the administrator.
QString identificationProblem() {
    // Another administrator at work takes precedence over the wrong password, whatever was typed.
    if (!identifyServer.isAdministeredElsewhere()) return messageText(msg::kWrongPassword);
    return QObject::tr(
        "Ein anderer Administrator arbeitet gerade mit dieser Installation. Erst "
        "wenn er Tolvane beendet hat, lassen sich die gemeinsamen Bücher und Daten "
        "hier ändern.");
}

/// The id of the message that says what is wrong with the new password, or 0.
int newPasswordProblem(const QLineEdit& fresh, const QLineEdit& repeated) {
    const auto password = cleaned(fresh);
    const auto control = cleaned(repeated);
    // Both fields have to be known to hold a value before they are compared: two empty optionals
    // are equal, and `*password` further down would then read nothing. Two equal entries of three
    // characters get as far as the length check and fail there, as 3 is less than 4. The server is
    // asked to change the password after the other checks have passed.
    if (!password) return msg::kBadCharactersInNewPassword;
    if (!control) return msg::kBadCharactersInControlPassword;
    if (password != control) return msg::kWrongControlPassword;
    if (password->size() < kShortestPassword) return msg::kPasswordTooShort;
    return identifyServer.changePassword(*password) ? 0 : msg::kPasswordNotChanged;
}

/// What went wrong, or nothing.
QString changePassword(const QLineEdit& old, const QLineEdit& fresh, const QLineEdit& repeated) {
    // Runs again at each OK, so the old password is asked of the server even when just the new one
    // was refused before.
    if (!identifies(old)) return identificationProblem();
    // The 0 of a successful change has to become an empty text here, because run() takes nothing
    // else as success.
    return messageText(newPasswordProblem(fresh, repeated));
}

}  // namespace

bool identifyAdministrator(QWidget* parent) {
    FormDialog dialog(
        parent, QObject::tr("Identifizierung"),
        QObject::tr("Dies ist eine Netzwerkinstallation. Nur mit dem Passwort des Administrators "
                    "lassen sich die gemeinsamen Bücher und Daten ändern."));
    QLineEdit* password = dialog.addPassword(QObject::tr("&Passwort:"));
    auto* atStart = new QCheckBox(QObject::tr("Bei jedem &Start danach fragen"));
    atStart->setChecked(wantsIdentificationAtStart());
    dialog.form().addRow(atStart);

    const bool identified = dialog.run([password] {
        // Selects the typed password first, so that after a refusal the next keystroke replaces
        // it.
        password->selectAll();
        return identifies(*password) ? QString() : identificationProblem();
    });
    // Stored however the dialog ended: someone who cancels can still switch the question off for
    // the next start.
    writeProfileBool(kSection, kIdentifyAtStartKey, atStart->isChecked());
    return identified;
}

bool wantsIdentificationAtStart() {
    // A profile without this entry means yes.
    return getProfileBool(kSection, kIdentifyAtStartKey, true);
}

bool changeAdministratorPassword(QWidget* parent) {
    FormDialog dialog(parent, QObject::tr("Passwort ändern"),
                      QObject::tr("Ein Passwort besteht aus %1 bis %2 Buchstaben und Ziffern. "
                                  "Groß- und Kleinschreibung spielen keine Rolle.")
                          .arg(kShortestPassword)
                          .arg(C_IdentificationServer::kMaxPasswordLength));
    const QLineEdit* old = dialog.addPassword(QObject::tr("&Bisheriges Passwort:"));
    const QLineEdit* fresh = dialog.addPassword(QObject::tr("&Neues Passwort:"));
    const QLineEdit* repeated = dialog.addPassword(QObject::tr("&Kontrollpasswort:"));
    return dialog.run([&] { return changePassword(*old, *fresh, *repeated); });
}

bool connectToNetworkFolder(QWidget* parent) {
    FormDialog dialog(
        parent, messageText(msg::kNetworkFolderTitle),
        QObject::tr("Geben Sie das Datenverzeichnis einer Netzwerkinstallation an, um deren Bücher "
                    "mitzubenutzen. Der Pfad darf keine Leerzeichen enthalten."));
    auto* folder = new QLineEdit;
    // The field has no label of its own; the dialog's title says what it asks for.
    folder->setAccessibleName(dialog.windowTitle());
    auto* choose = new QPushButton(QObject::tr("Aus&wählen …"));
    // Push buttons in a QDialog are auto-default, so Enter in the folder field could open the
    // folder chooser instead of confirming the form.
    choose->setAutoDefault(false);
    QObject::connect(choose, &QPushButton::clicked, &dialog, [&] {
        const QString path =
            QFileDialog::getExistingDirectory(&dialog, dialog.windowTitle(), folder->text());
        // Cancelling the chooser gives an empty path, which must not wipe out what is already in
        // the field.
        if (!path.isEmpty()) folder->setText(path);
    });
    auto* row = new QHBoxLayout;
    row->addWidget(folder);
    row->addWidget(choose);
    dialog.form().addRow(row);

    return dialog.run([folder] {
        // Starts as the typed folder and is passed by address, so a failure message names that
        // folder unless the call has put another path there.
        std::string list = toPath(folder->text());
        if (connectToNetwork(toPath(folder->text()), &list)) return QString();
        return messageText(msg::kNetworkLinkFailed).replace("%s", shownPathText(list));
    });
}
