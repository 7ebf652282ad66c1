#pragma once

#include "layout/atoms/containeratom.h"

/// Generated text, such as the number of a list item: words and pictures side by side, never
/// broken. Its children have positions of their own that mean nothing in the entry, so to the
/// outside it is a leaf, and whatever reaches it reaches all of it.
class ArtificalAtom final : public ContainerAtom {
public:
    ArtificalAtom(int startOffset, StyleTree* style) : ContainerAtom(startOffset, style) {}
    ArtificalAtom(const ArtificalAtom& other)
        : ContainerAtom(other, AtomPosition::STARTOFALL, AtomPosition::ENDOFALL) {}

    AtomType getAtomType() const override { return kArtificalAtom; }
    std::unique_ptr<AtomBase> copy(AtomPosition from, AtomPosition to) const override;

    bool addAtomStyle(const AtomStyle* style, AtomPosition from, AtomPosition to) override;
    bool removeAtomStyle(const AtomStyle* style, AtomPosition from, AtomPosition to) override;
    bool addAtomAttrs(OverlayAttributes attrs, AtomPosition from, AtomPosition to) override;
    bool removeAtomAttrs(OverlayAttributes attrs, AtomPosition from, AtomPosition to) override;

    BreakResult getBreakPos(GUICanvas& canvas, const GUIRect& bounds,
                            AtomPosition from = AtomPosition::STARTOFALL) override;
    using ContainerAtom::formatChanged;
    void formatChanged(const AtomRange&) override { formatChanged(ChangeType::Fonts); }
    bool isReformatNeeded(ReformatNeedType need, const GUIImage* image, AtomRange* range) override;
    int getSpace(Margin margin, GUICanvas& canvas, AtomPosition from = AtomPosition::STARTOFALL,
                 AtomPosition to = AtomPosition::ENDOFALL) override;
    int getCountHSpace(AtomPosition, AtomPosition) const override { return 0; }
    int getCountVSpace(AtomPosition, AtomPosition) const override { return 0; }

    std::optional<GUIRect> getDrawRectangle(GUICanvas& canvas,
                                            AtomPosition from = AtomPosition::STARTOFALL,
                                            AtomPosition to = AtomPosition::ENDOFALL,
                                            bool hyphen = false) override;

    /// The caret never stands inside.
    std::optional<AtomPosition> createAtomPosition(AtomPosition, const CaretMove&) override {
        return std::nullopt;
    }

    bool draw(GUICanvas& canvas, GUIPoint origin, const GUIRect& clip,
              AtomPosition from = AtomPosition::STARTOFALL,
              AtomPosition to = AtomPosition::ENDOFALL, bool hyphen = true,
              const AtomRange& range = AtomRange::ALL) override;
    std::string getTextData(AtomPosition from = AtomPosition::STARTOFALL,
                            AtomPosition to = AtomPosition::ENDOFALL,
                            bool hyphen = false) const override;

    /// None of its characters stands in the entry.
    void getTextGlyphStarts(std::vector<GlyphSpan>&, AtomPosition, AtomPosition) const override {}

private:
    bool isTouchedBy(AtomPosition from, AtomPosition to) const;
};
