/*
 * Works out which places an annotation can take and turns the chosen one into offsets. The raw
 * ends of the selection are kept as they came; equal ends mean a caret, and selStart() and
 * selEnd() put them in order. The chosen type then decides which offsets posStart(), posEnd() and
 * anchorPosition() give.
 */
#include "viewer/anchors/textposition.h"

#include "base/util/numbers.h"
#include "objects/core/hgobject.h"
#include "view/document/anchorrange.h"
#include "viewer/article/tolvaneviewercontainer.h"

TextPosition::TextPosition(int selectionStart, int selectionEnd, int windowStart)
    : selectionStart_(selectionStart), selectionEnd_(selectionEnd), windowStart_(windowStart) {
    setDefaultType();
}

TextPosition::TextPosition(const ObjectPtr& anchor) {
    // The empty handle keeps the defaults, a cursor at offset 0.
    if (!anchor) return;

    const auto range = anchorRange(anchor->origObject());
    if (!range) {
        type_ = TP::All;
        return;
    }
    // Whatever the numbers, the annotation was made at a caret or on a range: a place the window
    // cannot offer now is still that place.
    selectionStart_ = range->start.offset();
    selectionEnd_ = range->end.offset();
    type_ = selectionStart_ == selectionEnd_ ? TP::Cursor : TP::Range;
}

bool TextPosition::availableType(TP type) const {
    switch (type) {
        case TP::Cursor: return selectionStart_ >= 0 && selectionStart_ == selectionEnd_;
        case TP::Range: return selectionStart_ >= 0 && selectionStart_ != selectionEnd_;
        case TP::Window: return windowStart_ >= 0;
        default: return true;
    }
}

void TextPosition::setDefaultType() {
    // Ends at the latest with All, which is available at any time. With a selection of 7 to 7 and
    // a window at 3, Range fails and Cursor is taken.
    for (const TP type : {TP::Range, TP::Cursor, TP::Window, TP::All}) {
        type_ = type;
        if (availableType(type)) return;
    }
}

int TextPosition::posStart() const {
    // Only a range has two ends: for one selected from 9 back to 4 this gives 4, and posEnd()
    // gives 9.
    return type_ == TP::Range ? selStart() : posEnd();
}

int TextPosition::posEnd() const {
    if (type_ == TP::Cursor || type_ == TP::Range) return selEnd();
    return type_ == TP::Window ? windowStart_ : 0;
}

std::string TextPosition::anchorPosition() const {
    // Tells the whole entry from a place at offset 0, which still yields two numbers.
    if (type_ == TP::All) return {};
    // The mixed case is what stored annotations have.
    return upperHexId(std::max(posStart(), 0)) + ' ' + hexId(std::max(posEnd(), 0));
}

TextViewerTextPosition::TextViewerTextPosition(const TolvaneViewerContainer* window)
    : TextPosition(window ? TextPosition(window->getSelectedStart(), window->getSelectedEnd(),
                                         window->getTopLeftWindowPos())
                          : TextPosition()) {}
