/*
 * Shows an entry's markup in a read-only text box and offers to copy its ID or to open it in an
 * editor. setText keeps the bytes in markup_ and gives the box a Latin-1 reading of them; both
 * buttons work from markup_ and not from the box.
 */
#include "viewer/article/utfsourcedialog.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryFile>

#include "config/settings/profile.h"
#include "config/system/externalprogram.h"
#include "viewer/util/qtext.h"

namespace {

constexpr QSize kInitialSize{514, 366};

}  // namespace

UTFSourceDialog::UTFSourceDialog(QWidget* parent)
    : QDialog(parent), utfSource_(new QPlainTextEdit) {
    setObjectName("UTFSourceDialog");
    setWindowTitle(tr("UTF-Source"));
    setSizeGripEnabled(true);
    utfSource_->setReadOnly(true);

    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const QString& label, const QString& toolTip, auto action) {
        auto* button = new QPushButton(label);
        button->setToolTip(toolTip);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
    };
    buttons->addStretch();
    addButton(tr("OK"), {}, &QDialog::accept);
    addButton(tr("ID &kopieren"), tr("SGML-ID in die Zwischenablage kopieren."),
              &UTFSourceDialog::copyArtID);
    addButton(tr("&Editor"), tr("Angezeigten Artikel im Editor öffnen."),
              &UTFSourceDialog::openInEditor);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(utfSource_);
    layout->addLayout(buttons);
    resize(kInitialSize.expandedTo(minimumSizeHint()));
}

void UTFSourceDialog::setText(std::string_view markup) {
    // A copy, since the view need not outlive the call while the buttons use the bytes later.
    markup_ = QByteArray(markup.data(), std::ssize(markup));
    utfSource_->setPlainText(QString::fromLatin1(markup_));
}

void UTFSourceDialog::copyArtID() {
    // Only the first match counts: "@C%ID=ab_12 x" gives "ab_12", as \w stops at the space.
    // Without a match the clipboard keeps its content.
    const QRegularExpression pattern("@C%ID=(\\w*)");
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(markup_));
    if (match.hasMatch()) QGuiApplication::clipboard()->setText(match.captured(1));
}

void UTFSourceDialog::openInEditor() {
    const auto editor = findProgram(getProfilePath("Settings", "editor", "notepad"));
    if (!editor) return;

    QTemporaryFile file(QDir::temp().filePath("utfXXXXXX.txt"));
    // The flush matters because the editor opens the file by name, while the bytes might still be
    // in this object's buffer.
    if (!file.open() || file.write(markup_) != markup_.size() || !file.flush()) return;
    // Once the editor has started, the file must outlast this method; if it did not start, the
    // file is removed on return.
    file.setAutoRemove(!startProgram(*editor, {toPath(file.fileName())}));
}
