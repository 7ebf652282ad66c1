/*
 * Searches the current article whenever the text changes, and steps through the places found.
 * `find` sets `searched_`, while a change of entry or closing the strip resets it. `step` reads it
 * to decide whether it must search first or can move on.
 */
#include "app/articles/findbar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "app/articles/articletabs.h"
#include "app/search/querytext.h"
#include "viewer/article/tolvaneviewercontainer.h"
#include "viewer/textview/kvbwidget.h"

FindBar::FindBar(ArticleTabs& tabs, QWidget* parent)
    : QWidget(parent), tabs_(tabs), text_(new QLineEdit), verdict_(new QLabel) {
    text_->setObjectName("findText");
    text_->setPlaceholderText(tr("Im Artikel suchen"));
    text_->setAccessibleName(text_->placeholderText());
    text_->setMaximumWidth(300);
    setFocusProxy(text_);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    const auto addButton = [&](const QString& label, auto run) {
        auto* button = new QToolButton;
        button->setText(label);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, run);
        row->addWidget(button);
    };
    row->addWidget(text_, 2);
    addButton(tr("Voriger"), [this] { step(false); });
    addButton(tr("Nächster"), [this] { step(true); });
    row->addWidget(verdict_, 1);
    addButton(tr("Schließen"), [this] { dismiss(); });

    connect(text_, &QLineEdit::textChanged, this, &FindBar::find);
    connect(&tabs, &ArticleTabs::currentEntryChanged, this, [this] {
        searched_ = false;
        verdict_->clear();
    });
}

void FindBar::open() {
    show();
    text_->setFocus();
    text_->selectAll();
}

void FindBar::step(bool forward) {
    TolvaneViewerContainer* article = tabs_.current();
    if (!article) return;
    // After a change of entry the first step searches the new one for the text instead of moving
    // on. A hidden strip is passed over, so that places marked by another search can still be
    // stepped through.
    if (isVisible() && !searched_ && !text_->text().isEmpty()) return find();
    // With no place to go to, the strip opens for the user to type a text.
    if (!article->findFoundPlace(forward)) open();
}

void FindBar::find() {
    TolvaneViewerContainer* article = tabs_.current();
    if (!article) return;
    const std::string query = truncatedQuery(encodedQuery(text_->text(), false));
    // Old marks go first, even for an empty text, which then leaves the verdict blank.
    article->canvas().clearAllFoundPlaces();
    const bool found = article->localSearchEncoded(query);
    verdict_->setText(found || query.empty() ? QString() : tr("Nicht gefunden"));
    searched_ = true;
}

void FindBar::dismiss() {
    // The user may have searched in several tabs, so the marks are cleared in all of them.
    for (int index = 0; index < tabs_.count(); ++index)
        tabs_.article(index)->clearLocalSearch();
    searched_ = false;
    // Done before hiding, or Qt would pass the focus of the hidden field on to some other widget.
    if (tabs_.current()) tabs_.current()->canvas().setFocus();
    hide();
}

// The text field passes on the keys it does not use, so Escape and Return typed there arrive here.
// Shift with Return steps backwards.
void FindBar::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape: return dismiss();
        case Qt::Key_Return:
        case Qt::Key_Enter: return step(!(event->modifiers() & Qt::ShiftModifier));
        default: QWidget::keyPressEvent(event);
    }
}
