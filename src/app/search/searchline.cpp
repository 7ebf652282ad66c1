/*
 * Holds the input line together with its list of recent terms, newest first. The constructor loads
 * the list from the profile, rememberTerm changes it in memory, and only saveRecentTerms writes it
 * back, so it must be called before the line is destroyed or new terms are lost. The keys meant
 * for the hit list leave through a signal instead of being handled here.
 */
#include "app/search/searchline.h"

#include <QKeyEvent>
#include <QMenu>
#include <QToolTip>

#include "app/window/windowsettings.h"
#include "config/settings/profile.h"
#include "viewer/images/qtimages.h"

namespace {

constexpr int kRecentTerms = 10;
constexpr int kLongestText = 250;
constexpr int kShortestView = 10;  // characters

std::string recentKey(int index) {
    return "searchTerm" + std::to_string(index);
}

}  // namespace

SearchLine::SearchLine(QWidget* parent) : QLineEdit(parent) {
    setPlaceholderText(tr("Suchbegriff"));
    setAccessibleName(placeholderText());

    setMaxLength(kLongestText);
    // What is typed or pasted beyond that is left out: say so.
    connect(this, &QLineEdit::inputRejected, this, [this] {
        // The cut may fall between the two halves of a character beyond the first plane.
        const int last = cursorPosition() - 1;
        // The limit counts UTF-16 units: with 249 in the line, a pasted character of two units
        // leaves only its first half, as unit 250.
        if (last >= 0 && text().at(last).isHighSurrogate()) backspace();
        QToolTip::showText(mapToGlobal(rect().bottomLeft()),
                           tr("Die Suchzeile fasst höchstens %1 Zeichen, der Rest ist weggelassen.")
                               .arg(kLongestText),
                           this);
    });
    setTextMargins(0, 3, 0, 3);

    QAction* recent = addAction(desktopIcon("find.png", palette()), LeadingPosition);
    recent->setToolTip(tr("Letzte Suchbegriffe"));
    connect(recent, &QAction::triggered, this, &SearchLine::showRecentTerms);

    // Qt's own button would load every picture plug-in at start-up.
    QAction* erase = addAction(desktopIcon("close.png", palette()), TrailingPosition);
    erase->setToolTip(tr("Suchzeile leeren"));
    // An empty line has sent no textChanged yet, so the button must start out hidden.
    erase->setVisible(false);
    connect(erase, &QAction::triggered, this, &QLineEdit::clear);
    connect(this, &QLineEdit::textChanged, erase,
            [erase](const QString& text) { erase->setVisible(!text.isEmpty()); });

    for (int index = 0; index < kRecentTerms; ++index)
        recent_ << QString::fromStdString(getProfileText(kWindowSection, recentKey(index)));
    // A null QString equals an empty one, so this drops both kinds of unused slot.
    recent_.removeAll(QString());
}

QSize SearchLine::minimumSizeHint() const {
    // Qt's own minimum has the margins and the buttons, and room for one character.
    const QSize least = QLineEdit::minimumSizeHint();
    return {least.width() + fontMetrics().averageCharWidth() * kShortestView, least.height()};
}

void SearchLine::rememberTerm() {
    // Composed and decomposed spellings of "ä" become the same string here, so they cannot fill
    // two places in the list.
    const QString term = text().normalized(QString::NormalizationForm_C).trimmed();
    if (term.isEmpty()) return;
    // Removing before prepending moves a repeated term to the top. The comparison heeds case, so
    // "Haus" and "haus" are two terms.
    recent_.removeAll(term);
    recent_.prepend(term);
    recent_ = recent_.mid(0, kRecentTerms);
}

void SearchLine::saveRecentTerms() const {
    for (int index = 0; index < recent_.size(); ++index)
        writeProfileText(kWindowSection, recentKey(index), recent_[index].toStdString());
}

void SearchLine::showRecentTerms() {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const QString& term : recent_) {
        // Qt reads a single "&" in a menu text as the mark of a shortcut letter. "R&B" is
        // therefore shown from "R&&B", while the lambda keeps the plain term for the line.
        menu->addAction(QString(term).replace('&', "&&"), this, [this, term] {
            setText(term);
            setFocus();
        });
    }
    if (menu->isEmpty()) menu->addAction(tr("Noch keine Suchbegriffe"))->setEnabled(false);
    menu->popup(mapToGlobal(rect().bottomLeft()));
}

// The event lives only as long as this call, so a slot must use it at once and not through a
// queued connection. Return does not reach QLineEdit, which therefore emits no returnPressed.
void SearchLine::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Return:
        case Qt::Key_Enter: emit listKeyPressed(event); break;
        case Qt::Key_Escape: clear(); break;
        default: QLineEdit::keyPressEvent(event);
    }
}
