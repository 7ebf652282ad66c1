#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "layout/atoms/atomposition.h"
#include "view/glyphs/textguiglyph.h"

/// A run of a word: characters at consecutive positions that one glyph shows.
struct TextGlyphInfo {
    int start = 0;      ///< The position of the first character.
    int length = 0;     ///< In characters.
    int textIndex = 0;  ///< Of the first character within the word.
    std::unique_ptr<TextGUIGlyph> glyph;

    int end() const { return start + length; }
    bool isOverlay() const { return glyph->getType() == TextGUIGlyph::Type::Overlay; }

    /// The index of a position within the run, from 0 to `length`.
    int indexOf(AtomPosition position) const {
        return std::clamp(position.offset(), start, end()) - start;
    }
};

/// The runs of a word in text order. Most words have only one, which takes no list.
class SmartTextInfoList {
public:
    SmartTextInfoList() = default;

    /// Copies the glyphs.
    SmartTextInfoList(const SmartTextInfoList& other);

    /// Valid until a run is added, split or joined.
    std::span<TextGlyphInfo> runs() { return single_.glyph ? std::span(&single_, 1) : list_; }
    std::span<const TextGlyphInfo> runs() const {
        return single_.glyph ? std::span(&single_, 1) : list_;
    }

    void append(TextGlyphInfo run);

    /// The index of the last run that starts at or before the position, or else 0.
    std::size_t findGlyph(AtomPosition position) const;

    /// The index of a position within the word. One between runs belongs to the earlier run's end.
    int textIndexOf(AtomPosition position) const;

    /// The position of a character of the word; empty behind the last.
    std::optional<AtomPosition> translateStringPos(int textIndex) const;

    /// The position of the neighbouring character, if the word has one.
    std::optional<AtomPosition> getRelativPosition(AtomPosition position,
                                                   TextGUIGlyph::RelativPos direction) const;

    struct RunRange {
        std::size_t first;
        std::size_t end;
    };

    /// Splits runs so that the range begins and ends between two, and tells which lie inside. An
    /// overlay is never split; it counts as inside when the range reaches into it.
    RunRange fitToRange(AtomPosition from, AtomPosition to);

    /// Merges the first two neighbours in or next to the range that could be one run.
    void joinGlyph(RunRange range);

private:
    void splitGlyph(std::size_t index, AtomPosition position);
    void insert(std::size_t index, TextGlyphInfo run);

    // At most one of the two is in use.
    TextGlyphInfo single_;
    std::vector<TextGlyphInfo> list_;
};
