#pragma once

#include "layout/atoms/styleatom.h"
#include "view/drawing/guiimage.h"

/// A picture that flows with the text like a large character.
class PictureAtom final : public StyleAtom {
public:
    /// `image` may be null, or be filled later. `width` and `height` are in design units; one that
    /// is 0 follows from the image.
    PictureAtom(int startOffset, StyleTree* style, RefPtr<GUIImage> image, int width, int height,
                std::string_view altText);

    GUIImage* image() const { return image_.get(); }

    /// The size on the canvas.
    GUISize getImageSize(GUICanvas& canvas) const;

    AtomType getAtomType() const override { return kPictureAtom; }

    /// Takes only the style.
    bool expandAtom(std::string_view text, int offset, DataFormat format, StyleTree* style,
                    RefCountedBuffer* buffer) override;
    using AtomBase::expandAtom;

    /// A picture covers one position at most.
    bool setFinished(int endOffset) override;
    std::unique_ptr<AtomBase> copy(AtomPosition from, AtomPosition to) const override;

    BreakResult getBreakPos(GUICanvas& canvas, const GUIRect& bounds,
                            AtomPosition from = AtomPosition::STARTOFALL) override;
    using AtomBase::formatChanged;
    void formatChanged(ChangeType) override {}
    bool isReformatNeeded(ReformatNeedType need, const GUIImage* image, AtomRange* range) override;
    int getSpace(Margin, GUICanvas&, AtomPosition, AtomPosition) override { return 0; }
    int getCountHSpace(AtomPosition, AtomPosition) const override { return 0; }
    int getCountVSpace(AtomPosition, AtomPosition) const override { return 0; }

    std::optional<GUIRect> getDrawRectangle(GUICanvas& canvas,
                                            AtomPosition from = AtomPosition::STARTOFALL,
                                            AtomPosition to = AtomPosition::ENDOFALL,
                                            bool hyphen = false) override;
    bool draw(GUICanvas& canvas, GUIPoint origin, const GUIRect& clip,
              AtomPosition from = AtomPosition::STARTOFALL,
              AtomPosition to = AtomPosition::ENDOFALL, bool hyphen = true,
              const AtomRange& range = AtomRange::ALL) override;

    /// The alternative text.
    std::string getTextData(AtomPosition from = AtomPosition::STARTOFALL,
                            AtomPosition to = AtomPosition::ENDOFALL,
                            bool hyphen = false) const override;
    void getTextGlyphStarts(std::vector<GlyphSpan>&, AtomPosition, AtomPosition) const override {}
    std::ostream& displayAtomTree(std::ostream& out, int indent) const override;

private:
    GUISize designSize() const;
    GUIRect box(GUICanvas& canvas) const;

    RefPtr<GUIImage> image_;
    int width_;
    int height_;
    std::string altText_;
};
