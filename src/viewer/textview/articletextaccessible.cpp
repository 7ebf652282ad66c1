/*
 * Offers the entry in a KVBWidget to assistive technology as plain text. Qt reaches this class
 * through a registered factory. Text, length and selection all rest on one cached string, which is
 * made again once the widget's count of shown documents differs from the one noted with it. The
 * selection's offsets come from converting the markup before it and the selected markup, and
 * measuring the results.
 */
#include "viewer/textview/articletextaccessible.h"

#include <algorithm>

#include "view/document/selectdocument.h"
#include "view/export/utfconverter.h"
#include "viewer/article/entrydocument.h"
#include "viewer/textview/kvbwidget.h"

namespace {

QString plainOf(const std::string& markup, const std::string& before = {}) {
    return QString::fromStdString(UTFConverter::utfToUnicodeText(markup, before));
}

QAccessibleInterface* articleTextFactory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<KVBWidget*>(object);
    // Qt asks with the name of the object's class, then with those of its bases. Null lets it go
    // on looking.
    if (!widget || className != KVBWidget::staticMetaObject.className()) return nullptr;
    return new ArticleTextAccessible(widget);
}

}  // namespace

ArticleTextAccessible::ArticleTextAccessible(KVBWidget* widget)
    : QAccessibleWidget(widget, QAccessible::Document) {}

void ArticleTextAccessible::install() {
    QAccessible::installFactory(articleTextFactory);
}

void ArticleTextAccessible::announceNewDocument(KVBWidget& widget) {
    if (!QAccessible::isActive()) return;
    auto* self =
        dynamic_cast<ArticleTextAccessible*>(QAccessible::queryAccessibleInterface(&widget));
    if (!self) return;
    // The text that the reader may still hold is the one made last, not the one before the call.
    const QString before = self->madeFor_ < 0 ? QString() : self->text_;
    // The old text has to be copied before this line, because plainText() replaces `text_` when
    // the entry is new.
    QAccessibleTextUpdateEvent event(&widget, 0, before, self->plainText());
    QAccessible::updateAccessibility(&event);
}

void* ArticleTextAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast matters: with two base classes, the text interface lies at another address than the
    // object, and a void pointer can't be adjusted later.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ArticleTextAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

KVBWidget& ArticleTextAccessible::widget() const {
    return *static_cast<KVBWidget*>(object());
}

const QString& ArticleTextAccessible::plainText() const {
    if (madeFor_ != widget().shownDocuments()) {
        text_ = plainOf(wholeMarkup(widget()));
        madeFor_ = widget().shownDocuments();
    }
    return text_;
}

QString ArticleTextAccessible::text(int startOffset, int endOffset) const {
    const QString& text = plainText();
    // A negative end means the end of the text. The end is settled first, as it bounds the start:
    // with 10 characters, (4, 20) becomes 4 to 10, and (12, -1) an empty text at 10.
    if (endOffset < 0 || endOffset > text.size()) endOffset = text.size();
    startOffset = std::clamp(startOffset, 0, endOffset);
    return text.mid(startOffset, endOffset - startOffset);
}

int ArticleTextAccessible::characterCount() const {
    return plainText().size();
}

std::pair<int, int> ArticleTextAccessible::selectedRange() const {
    const SelectDocument* document = widget().document();
    if (!document || !document->anySelection()) return {0, 0};
    // The same pieces as a copy of the selection, which begins where the text before it ends.
    const std::string before = widget().getTextBeforeSelection();
    const int count = characterCount();
    // Both ends are kept inside the whole text, since pieces converted on their own may come out
    // longer than within it. With 100 characters, a start of 98 and a length of 5 give 98 to 100.
    const int start = std::min(static_cast<int>(plainOf(before).size()), count);
    const int length = plainOf(widget().getSelectedText(), before).size();
    return {start, std::min(start + length, count)};
}

int ArticleTextAccessible::cursorPosition() const {
    // The caret is reported at the selection's end, and at 0 when nothing is selected.
    return selectedRange().second;
}

int ArticleTextAccessible::selectionCount() const {
    const auto [start, end] = selectedRange();
    // A selection without any plain text counts as none.
    return start < end ? 1 : 0;
}

void ArticleTextAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    const auto [start, end] = selectedRange();
    // Any index but 0 is answered with an empty range, so that both results are set in every case.
    const bool any = selectionIndex == 0 && start < end;
    *startOffset = any ? start : 0;
    *endOffset = any ? end : 0;
}

QString ArticleTextAccessible::attributes(int, int* startOffset, int* endOffset) const {
    // One run without attributes of its own, over the whole text.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}
