#pragma once

#include "layout/atoms/atombase.h"
#include "layout/atoms/smarttextinfolist.h"

/// The leaf that shows text: one word, normally with the blank behind it. It is never broken
/// across lines. Its characters stand in the page's buffer.
class WordAtom final : public AtomBase {
public:
    static constexpr std::string_view WHITESPACE = " ";

    /// Every piece of text brings its own style.
    explicit WordAtom(int startOffset) : AtomBase(startOffset) {}

    std::string_view text() const { return {text_, static_cast<std::size_t>(length_)}; }
    std::span<const TextGlyphInfo> runs() const { return glyphs_.runs(); }

    /// Whether a line that ended at the position would end inside the word.
    bool needHyphen(AtomPosition position) const;

    /// The position of a character; the word's end behind the last.
    AtomPosition translateStringPos(int textIndex) const;

    AtomType getAtomType() const override { return kWordAtom; }

    /// Appends text, or follows `kStartOverlay` and `kEndOverlay`. False when the buffer is full,
    /// or when another word has been written to it since this one's last text.
    bool expandAtom(std::string_view text, int offset, DataFormat format, StyleTree* style,
                    RefCountedBuffer* buffer) override;
    using AtomBase::expandAtom;
    bool setFinished(int endOffset) override;
    std::unique_ptr<AtomBase> copy(AtomPosition from, AtomPosition to) const override;

    bool addAtomStyle(const AtomStyle* style, AtomPosition from, AtomPosition to) override;
    bool removeAtomStyle(const AtomStyle* style, AtomPosition from, AtomPosition to) override;
    bool addAtomAttrs(OverlayAttributes attrs, AtomPosition from, AtomPosition to) override;
    bool removeAtomAttrs(OverlayAttributes attrs, AtomPosition from, AtomPosition to) override;
    StyleTree* getActiveStyle(AtomPosition position) const override;
    OverlayAttributes getAtomAttrs(AtomPosition position) const override;

    BreakResult getBreakPos(GUICanvas& canvas, const GUIRect& bounds,
                            AtomPosition from = AtomPosition::STARTOFALL) override;
    std::optional<AtomPosition> createNextStartPos(AtomPosition position) const override;
    using AtomBase::formatChanged;
    void formatChanged(ChangeType change) override;

    /// The trailing blanks are the right margin, and no part of the draw rectangle.
    int getSpace(Margin margin, GUICanvas& canvas, AtomPosition from = AtomPosition::STARTOFALL,
                 AtomPosition to = AtomPosition::ENDOFALL) override;
    int getCountHSpace(AtomPosition from, AtomPosition to) const override;
    int getCountVSpace(AtomPosition, AtomPosition) const override { return 0; }

    std::optional<GUIRect> getDrawRectangle(GUICanvas& canvas,
                                            AtomPosition from = AtomPosition::STARTOFALL,
                                            AtomPosition to = AtomPosition::ENDOFALL,
                                            bool hyphen = false) override;
    std::optional<GUIRect> getRangeRectangle(GUICanvas& canvas, const AtomRange& range, bool caret,
                                             AtomPosition from = AtomPosition::STARTOFALL,
                                             AtomPosition to = AtomPosition::ENDOFALL,
                                             bool hyphen = false) override;
    std::optional<AtomPosition> hitAt(GUICanvas& canvas, const HitTest& hit,
                                      AtomPosition from = AtomPosition::STARTOFALL,
                                      AtomPosition to = AtomPosition::ENDOFALL) override;
    std::optional<AtomPosition> createAtomPosition(AtomPosition position,
                                                   const CaretMove& move) override;
    bool draw(GUICanvas& canvas, GUIPoint origin, const GUIRect& clip,
              AtomPosition from = AtomPosition::STARTOFALL,
              AtomPosition to = AtomPosition::ENDOFALL, bool hyphen = true,
              const AtomRange& range = AtomRange::ALL) override;

    std::string getTextData(AtomPosition from = AtomPosition::STARTOFALL,
                            AtomPosition to = AtomPosition::ENDOFALL,
                            bool hyphen = false) const override;
    void getTextGlyphStarts(std::vector<GlyphSpan>& spans, AtomPosition from,
                            AtomPosition to) const override;
    std::ostream& displayAtomTree(std::ostream& out, int indent) const override;

private:
    /// The part of one run that lies in a range.
    struct Piece {
        const TextGlyphInfo& run;
        int from;
        int to;
        bool isFirst;
        bool isLast;
    };

    template <typename Visit>
    void forEachPiece(AtomPosition from, AtomPosition to, Visit visit) const;

    template <typename Change>
    bool changeStyleOrAttr(AtomPosition from, AtomPosition to, Change change);

    bool controlOverlay(std::string_view word, int offset, StyleTree* style);
    void appendText(std::string_view text, int offset, StyleTree& style, RefCountedBuffer& buffer);
    int textIndexOf(AtomPosition position) const;

    /// The box of a range, with and without the word's trailing blanks.
    GUIRect getGlyphRectangle(GUICanvas& canvas, AtomPosition from, AtomPosition to, bool hyphen);
    GUIRect getGlyphDrawRectangle(GUICanvas& canvas, AtomPosition from, AtomPosition to,
                                  bool hyphen);

    AtomPosition characterAt(GUICanvas& canvas, GUIPoint point, AtomPosition from);
    std::optional<AtomPosition> stepCharacter(AtomPosition position, bool forward) const;

    const char* text_ = nullptr;
    int length_ = 0;
    int trailingBlanks_ = 0;
    SmartTextInfoList glyphs_;
};
