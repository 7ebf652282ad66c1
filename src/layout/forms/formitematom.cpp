#include "layout/forms/formitematom.h"

#include "layout/atoms/extent.h"
#include "markup/style/styletree.h"
#include "view/drawing/translation.h"

namespace {

int verticalShift(const GUIRect& box, const StyleTree& style, GUICanvas& canvas) {
    const GUIRect blank = style.getSpaceRect(canvas);
    switch (style.attrs().alignment.vertical) {
        case VAlignType::Top: return blank.top - box.bottom;
        case VAlignType::Bottom: return blank.bottom - box.bottom;
        case VAlignType::Middle: return (blank.height() - box.height()) / 2;
        default: return 0;
    }
}

}  // namespace

FormItemAtom::FormItemAtom(int startOffset, StyleTree* style,
                           std::unique_ptr<FormGUIGlyphBase> control)
    : AtomBase(startOffset), glyph_(std::make_unique<GUIGlyph>(style, NO_OVERLAYBIT)) {
    setGlyph(std::move(control));
}

void FormItemAtom::setGlyph(std::unique_ptr<FormGUIGlyphBase> control) {
    control_ = control.get();
    if (control) glyph_ = std::move(control);
}

bool FormItemAtom::expandAtom(std::string_view text, int, DataFormat, StyleTree*,
                              RefCountedBuffer*) {
    text_ += text;
    return true;
}

bool FormItemAtom::setFinished(int endOffset) {
    if (control_ && !text_.empty()) control_->setInitValue(text_);
    return AtomBase::setFinished(endOffset);
}

bool FormItemAtom::isReachedBy(AtomPosition from, AtomPosition to) const {
    return from <= getEndOffset() && to >= getStartOffset();
}

bool FormItemAtom::addAtomStyle(const AtomStyle* style, AtomPosition from, AtomPosition to) {
    if (!isReachedBy(from, to)) return false;
    glyph_->addStyle(style);
    return true;
}

bool FormItemAtom::removeAtomStyle(const AtomStyle* style, AtomPosition from, AtomPosition to) {
    if (!isReachedBy(from, to)) return false;
    glyph_->removeStyle(style);
    return true;
}

bool FormItemAtom::addAtomAttrs(OverlayAttributes attrs, AtomPosition from, AtomPosition to) {
    if (!isReachedBy(from, to)) return false;
    glyph_->addAttrs(attrs);
    return true;
}

bool FormItemAtom::removeAtomAttrs(OverlayAttributes attrs, AtomPosition from, AtomPosition to) {
    if (!isReachedBy(from, to)) return false;
    glyph_->removeAttrs(attrs);
    return true;
}

BreakResult FormItemAtom::getBreakPos(GUICanvas& canvas, const GUIRect& bounds, AtomPosition) {
    return breakBefore(getStartOffset(), *getDrawRectangle(canvas), bounds);
}

std::optional<GUIRect> FormItemAtom::getDrawRectangle(GUICanvas& canvas, AtomPosition, AtomPosition,
                                                      bool) {
    if (!control_) return kZeroRect;
    const GUIRect box = control_->getRectangle(canvas);
    shift_ = verticalShift(box, *glyph_->styleTree(), canvas);
    return box + GUIPoint{0, shift_};
}

bool FormItemAtom::draw(GUICanvas& canvas, GUIPoint origin, const GUIRect& clip, AtomPosition,
                        AtomPosition, bool, const AtomRange&) {
    const GUIPoint down{0, shift_};
    if (control_) control_->draw(canvas, origin + down, clip - down);
    return true;
}

std::string WordCollectingAtom::collectedText() const {
    return latestCounts_ ? collected_ + latest_->getTextData() : collected_;
}

void WordCollectingAtom::clearCollectedText() {
    collected_.clear();
    latestCounts_ = false;
}

bool WordCollectingAtom::expandAtom(std::unique_ptr<AtomBase>&& child) {
    if (latestCounts_) collected_ += latest_->getTextData();
    latest_ = std::move(child);
    latestCounts_ = latest_->getAtomType() == kWordAtom;
    return true;
}

bool OptionButtonAtom::addFormatInstr(std::unique_ptr<FormatInstr>&& instr) {
    if (instr->type() != FormatInstr::Type::DefOption) return false;
    finishOption();
    option_ = static_cast<const DefOptionInstr&>(*instr).option;
    clearCollectedText();
    instr.reset();
    return true;
}

bool OptionButtonAtom::setFinished(int endOffset) {
    finishOption();
    return FormItemAtom::setFinished(endOffset);
}

void OptionButtonAtom::finishOption() {
    if (!option_) return;
    const std::string label = collectedText();
    if (option_->value.empty()) option_->value = label;
    option_->text = label.empty() ? option_->value : label;
    if (auto* list = dynamic_cast<OptionButtonGUIGlyph*>(control())) list->appendOption(*option_);
    option_.reset();
}
