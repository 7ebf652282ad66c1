/*
 * A leaf that covers one position and refuses each change of style or marks. Layout goes through
 * getBreakPos, which stores the box of the frame; getDrawRectangle and draw read it afterwards and
 * have nothing to offer before.
 */
#pragma once

#include "layout/atoms/atombase.h"

/// A thin frame across what is left of the line. It takes no styles and no marks.
class HorizontalRuleAtom final : public AtomBase {
public:
    /// `widthLimit` is in pixels; 0 for none.
    HorizontalRuleAtom(int startOffset, StyleTree* style, int widthLimit)
        : AtomBase(startOffset), style_(style), widthLimit_(widthLimit) {}

    AtomType getAtomType() const override { return kHorizontalRuleAtom; }

    /// A rule covers one position.
    bool setFinished(int) override { return AtomBase::setFinished(getStartOffset() + 1); }
    std::unique_ptr<AtomBase> copy(AtomPosition from, AtomPosition to) const override;

    // False says that the change was not taken, whereas StyleAtom answers true even when the range
    // misses it.
    bool addAtomStyle(const AtomStyle*, AtomPosition, AtomPosition) override { return false; }
    bool removeAtomStyle(const AtomStyle*, AtomPosition, AtomPosition) override { return false; }
    bool addAtomAttrs(OverlayAttributes, AtomPosition, AtomPosition) override { return false; }
    bool removeAtomAttrs(OverlayAttributes, AtomPosition, AtomPosition) override { return false; }
    StyleTree* getActiveStyle(AtomPosition) const override { return style_; }
    OverlayAttributes getAtomAttrs(AtomPosition) const override { return UNDEFINED_OVERLAYATTRS; }

    /// Takes its width from the bounds, and so always fits.
    BreakResult getBreakPos(GUICanvas& canvas, const GUIRect& bounds,
                            AtomPosition from = AtomPosition::STARTOFALL) override;
    using AtomBase::formatChanged;
    // Nothing to drop here, as getBreakPos computes the box afresh on each call.
    void formatChanged(ChangeType) override {}
    int getSpace(Margin, GUICanvas&, AtomPosition, AtomPosition) override { return 0; }
    int getCountHSpace(AtomPosition, AtomPosition) const override { return 0; }
    int getCountVSpace(AtomPosition, AtomPosition) const override { return 0; }

    // Empty until getBreakPos has run. The range is ignored, because the rule is not shown in
    // part.
    std::optional<GUIRect> getDrawRectangle(GUICanvas&, AtomPosition, AtomPosition, bool) override {
        return box_;
    }
    bool draw(GUICanvas& canvas, GUIPoint origin, const GUIRect& clip, AtomPosition from,
              AtomPosition to, bool hyphen, const AtomRange& range) override;

    std::string getTextData(AtomPosition, AtomPosition, bool) const override { return {}; }
    void getTextGlyphStarts(std::vector<GlyphSpan>&, AtomPosition, AtomPosition) const override {}
    std::ostream& displayAtomTree(std::ostream& out, int indent) const override;

private:
    // Only reported by getActiveStyle; draw uses the fixed dark and light line styles.
    StyleTree* style_;
    int widthLimit_;
    // Relative to the origin passed to draw, with its top at 0.
    std::optional<GUIRect> box_;
};
