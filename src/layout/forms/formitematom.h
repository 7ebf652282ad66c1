#pragma once

#include "layout/atoms/atombase.h"
#include "layout/forms/controls.h"

/// The leaf that places a control in a line. Without a control it takes no room.
class FormItemAtom : public AtomBase {
public:
    /// The control may be null.
    FormItemAtom(int startOffset, StyleTree* style, std::unique_ptr<FormGUIGlyphBase> control);

    FormGUIGlyphBase* control() const { return control_; }

    /// Replaces the control. After null, the old one only goes on carrying the styles and marks.
    void setGlyph(std::unique_ptr<FormGUIGlyphBase> control);

    AtomType getAtomType() const override { return kFormItemAtom; }
    EventReceiverBase* getUIEventRcvr() override { return control_; }

    /// The text becomes the control's initial value when the atom is finished.
    bool expandAtom(std::string_view text, int offset, DataFormat format, StyleTree* style,
                    RefCountedBuffer* buffer) override;
    using AtomBase::expandAtom;
    bool setFinished(int endOffset) override;

    // Both ends of the range count. False when it does not reach the atom.
    bool addAtomStyle(const AtomStyle* style, AtomPosition from, AtomPosition to) override;
    bool removeAtomStyle(const AtomStyle* style, AtomPosition from, AtomPosition to) override;
    bool addAtomAttrs(OverlayAttributes attrs, AtomPosition from, AtomPosition to) override;
    bool removeAtomAttrs(OverlayAttributes attrs, AtomPosition from, AtomPosition to) override;
    StyleTree* getActiveStyle(AtomPosition) const override { return glyph_->styleTree(); }
    OverlayAttributes getAtomAttrs(AtomPosition) const override { return glyph_->attrs(); }

    BreakResult getBreakPos(GUICanvas& canvas, const GUIRect& bounds,
                            AtomPosition from = AtomPosition::STARTOFALL) override;
    using AtomBase::formatChanged;
    void formatChanged(ChangeType) override {}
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

    std::string getTextData(AtomPosition, AtomPosition, bool) const override { return {}; }
    void getTextGlyphStarts(std::vector<GlyphSpan>&, AtomPosition, AtomPosition) const override {}

private:
    bool isReachedBy(AtomPosition from, AtomPosition to) const;

    std::string text_;
    std::unique_ptr<GUIGlyph> glyph_;      ///< The control, or a plain glyph in its place.
    FormGUIGlyphBase* control_ = nullptr;  ///< `glyph_`, or null.
    int shift_ = 0;                        ///< How far down the control was last placed.
};

/// A form item that swallows the atoms created inside it, and keeps the text of the words.
class WordCollectingAtom : public FormItemAtom {
public:
    using FormItemAtom::FormItemAtom;

    std::string collectedText() const;

    using FormItemAtom::expandAtom;
    bool expandAtom(std::unique_ptr<AtomBase>&& child) override;

protected:
    void clearCollectedText();

private:
    std::string collected_;

    /// The latest child may still be open, so it lives until the next one comes.
    std::unique_ptr<AtomBase> latest_;
    bool latestCounts_ = false;
};

class TextAreaAtom final : public WordCollectingAtom {
public:
    using WordCollectingAtom::WordCollectingAtom;
};

/// Gives its control an option for each `DefOptionInstr`, labelled with the words behind that. A
/// missing label or value is replaced by the other.
class OptionButtonAtom final : public WordCollectingAtom {
public:
    using WordCollectingAtom::WordCollectingAtom;

    bool addFormatInstr(std::unique_ptr<FormatInstr>&& instr) override;
    bool setFinished(int endOffset) override;

private:
    void finishOption();

    std::optional<Option> option_;
};
