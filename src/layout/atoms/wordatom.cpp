/*
 * Gathers the characters of a word as they arrive, then answers questions about its text, styles
 * and caret stops. expandAtom extends the text and the runs together, and setFinished has to
 * follow because it counts the trailing blanks. Positions and text indexes differ wherever there
 * are gaps between runs; textIndexOf and translateStringPos convert between them. Changes of style
 * or marks go through changeStyleOrAttr, which splits runs, changes their glyphs and joins them
 * again.
 */
#include "layout/atoms/wordatom.h"

#include <ostream>

#include "markup/style/styletree.h"
#include "view/glyphs/overlaytextglyph.h"
#include "view/glyphs/refcountedbuffer.h"
#include "view/glyphs/scripttextglyph.h"

namespace {

std::unique_ptr<TextGUIGlyph> makeGlyph(std::string_view text, StyleTree& style,
                                        RefCountedBuffer& buffer) {
    const BitField8Attr& flags = style.attrs().displayStyle;
    if (flags.has(BitField8Attr::kSubscript) || flags.has(BitField8Attr::kSuperscript)) {
        return std::make_unique<ScriptTextGlyph>(text, &style, NO_OVERLAYBIT, buffer);
    }
    return std::make_unique<TextGUIGlyph>(text, &style, NO_OVERLAYBIT, buffer);
}

// Only the last run can still take glyphs. Once its overlay no longer wants any, the answer is
// null and new text starts a run of its own.
OverlayTextGlyph* openOverlayOf(std::span<TextGlyphInfo> runs) {
    if (runs.empty() || !runs.back().isOverlay()) return nullptr;
    auto* overlay = static_cast<OverlayTextGlyph*>(runs.back().glyph.get());
    return overlay->wantGlyphs() ? overlay : nullptr;
}

// New text carries no marks, so it must not extend a run that has some.
bool continues(const TextGlyphInfo& run, int offset, const StyleTree& style) {
    return run.end() == offset && run.glyph->styleTree() == &style &&
           run.glyph->attrs() == NO_OVERLAYBIT && !run.isOverlay();
}

}  // namespace

bool WordAtom::expandAtom(std::string_view text, int offset, DataFormat format, StyleTree* style,
                          RefCountedBuffer* buffer) {
    if (!style) return false;
    // Control words add no characters and therefore need no buffer.
    if (format == DataFormat::Control) return controlOverlay(text, offset, style);
    if (!buffer || !buffer->hasRoomFor(text)) return false;

    // Set with the first characters, not earlier, since an overlay may be opened before them.
    if (length_ == 0) text_ = buffer->nextFreeChar();
    // The characters of a word must lie in one piece. If something else was put into the buffer
    // since, the word cannot grow and nothing is taken.
    if (text_ + length_ != buffer->nextFreeChar()) return false;
    appendText(text, offset, *style, *buffer);
    return true;
}

void WordAtom::appendText(std::string_view text, int offset, StyleTree& style,
                          RefCountedBuffer& buffer) {
    const int count = static_cast<int>(text.size());
    const auto runs = glyphs_.runs();
    if (OverlayTextGlyph* overlay = openOverlayOf(runs)) {
        // The run grows first, because the overlay receives the length that includes the new text:
        // two characters and one more pass 3. The offset plays no part here, so the positions in
        // an overlay are counted from its start.
        runs.back().length += count;
        overlay->addGlyph(makeGlyph(text, style, buffer), runs.back().length);
    } else if (!runs.empty() && continues(runs.back(), offset, style)) {
        runs.back().length += count;
        runs.back().glyph->expandGlyph(text, buffer);
    } else {
        // length_ still holds the old count and so is the index of the first new character; it may
        // grow only after this.
        glyphs_.append({offset, count, length_, makeGlyph(text, style, buffer)});
    }
    length_ += count;
}

bool WordAtom::controlOverlay(std::string_view word, int offset, StyleTree* style) {
    if (word == kStartOverlay) {
        // The run starts empty, and text that follows fills it until the overlay is closed.
        glyphs_.append(
            {offset, 0, length_, std::make_unique<OverlayTextGlyph>(style, NO_OVERLAYBIT)});
    } else if (word == kEndOverlay) {
        if (OverlayTextGlyph* overlay = openOverlayOf(glyphs_.runs())) overlay->closeGlyph();
    }
    // Other control words, and an end without an open overlay, are accepted without effect.
    return true;
}

bool WordAtom::setFinished(int endOffset) {
    // Four characters with two blanks at the end give 4 - (1 + 1) = 2. If there are only blanks,
    // the search returns npos, adding 1 wraps to 0, and all of them count.
    trailingBlanks_ = length_ - static_cast<int>(text().find_last_not_of(WHITESPACE) + 1);
    return AtomBase::setFinished(endOffset);
}

std::unique_ptr<AtomBase> WordAtom::copy(AtomPosition from, AtomPosition to) const {
    return overlaps(from, to) ? std::make_unique<WordAtom>(*this) : nullptr;
}

template <typename Change>
bool WordAtom::changeStyleOrAttr(AtomPosition from, AtomPosition to, Change change) {
    if (runs().empty()) return false;

    // An overlay may hold more characters than its markup has bytes, and so seem to reach further.
    if (from >= getEndOffset() && from > runs().back().start && runs().back().isOverlay()) {
        return true;
    }

    // After the split, the changes hit whole runs and leave the characters outside the range
    // alone. An overlay is changed as a whole.
    const SmartTextInfoList::RunRange range = glyphs_.fitToRange(from, to);
    for (std::size_t index = range.first; index < range.end; ++index) {
        change(*runs()[index].glyph);
    }
    // Joining comes last, since the change may have made a run equal to its neighbour.
    glyphs_.joinGlyph(range);
    return true;
}

bool WordAtom::addAtomStyle(const AtomStyle* style, AtomPosition from, AtomPosition to) {
    return changeStyleOrAttr(from, to, [&](GUIGlyph& glyph) { glyph.addStyle(style); });
}

bool WordAtom::removeAtomStyle(const AtomStyle* style, AtomPosition from, AtomPosition to) {
    return changeStyleOrAttr(from, to, [&](GUIGlyph& glyph) { glyph.removeStyle(style); });
}

bool WordAtom::addAtomAttrs(OverlayAttributes attrs, AtomPosition from, AtomPosition to) {
    return changeStyleOrAttr(from, to, [&](GUIGlyph& glyph) { glyph.addAttrs(attrs); });
}

bool WordAtom::removeAtomAttrs(OverlayAttributes attrs, AtomPosition from, AtomPosition to) {
    return changeStyleOrAttr(from, to, [&](GUIGlyph& glyph) { glyph.removeAttrs(attrs); });
}

StyleTree* WordAtom::getActiveStyle(AtomPosition position) const {
    return runs().empty() ? nullptr : runs()[glyphs_.findGlyph(position)].glyph->styleTree();
}

OverlayAttributes WordAtom::getAtomAttrs(AtomPosition position) const {
    return runs().empty() ? NO_OVERLAYBIT : runs()[glyphs_.findGlyph(position)].glyph->attrs();
}

int WordAtom::textIndexOf(AtomPosition position) const {
    if (position <= getStartOffset()) return 0;
    // The end is tested before the runs are asked, as an overlay can reach beyond it.
    return position >= getEndOffset() ? length_ : glyphs_.textIndexOf(position);
}

AtomPosition WordAtom::translateStringPos(int textIndex) const {
    return glyphs_.translateStringPos(textIndex).value_or(getEndOffset());
}

bool WordAtom::needHyphen(AtomPosition position) const {
    if (position >= getEndOffset()) return false;
    const int index = textIndexOf(position);
    // No hyphen after the last character or a blank. In a word of four letters, index 1 needs one
    // and index 3 does not. An empty word fails the first test, so text_ is not read.
    return index < length_ - 1 && text_[index] != TextGUIGlyph::SPACE;
}

std::optional<AtomPosition> WordAtom::createNextStartPos(AtomPosition position) const {
    if (position >= getEndOffset()) return std::nullopt;
    // A break at a blank continues at the end of the word, so the blanks do not open the next
    // line.
    const bool atBlank = text().substr(textIndexOf(position)).starts_with(WHITESPACE);
    return atBlank ? getEndOffset() : position;
}

int WordAtom::getCountHSpace(AtomPosition from, AtomPosition to) const {
    // A range that takes in all trailing blanks gets the count from setFinished without building a
    // string.
    if (to >= getEndOffset() && from <= getEndOffset() - trailingBlanks_) return trailingBlanks_;
    return static_cast<int>(std::ranges::count(getTextData(from, to), TextGUIGlyph::SPACE));
}

std::optional<AtomPosition> WordAtom::createAtomPosition(AtomPosition position,
                                                         const CaretMove& move) {
    if (move.unit == AtomSelection::Boundary) return AtomBase::createAtomPosition(position, move);
    // Comes before the test for runs: even a word without characters can be entered at its start.
    if (move.isForward() && position < getStartOffset()) return getStartOffset();
    if (runs().empty()) return std::nullopt;
    if (move.unit == AtomSelection::Character) return stepCharacter(position, move.isForward());

    // The first run may start behind the atom. With the atom at 10 and the run at 14, position 14
    // still counts as the front, while 15 moves back to 10. Forward there is no further stop in
    // the word.
    const bool inside = position > std::max(runs().front().start, getStartOffset());
    if (!move.isForward() && inside) return getStartOffset();
    return std::nullopt;
}

std::optional<AtomPosition> WordAtom::stepCharacter(AtomPosition position, bool forward) const {
    using Direction = TextGUIGlyph::RelativPos;
    const std::optional<AtomPosition> next =
        glyphs_.getRelativPosition(position, forward ? Direction::Next : Direction::Previous);
    // The first character and the atom's start are one caret stop, so a step back onto the former
    // lands on the latter.
    if (next && !forward && *next <= runs().front().start) return getStartOffset();
    return next;
}

std::string WordAtom::getTextData(AtomPosition from, AtomPosition to, bool hyphen) const {
    if (to < getStartOffset() || from > getEndOffset()) return {};

    const int first = textIndexOf(from);
    // The character at the far position is included: in a word of four letters from 10, the range
    // 11 to 12 gives indexes 1 up to 3, so two letters. A reversed range would give a negative
    // count, which becomes 0.
    const int end = std::min(textIndexOf(to) + 1, length_);
    std::string result(text().substr(first, std::max(end - first, 0)));
    if (hyphen && needHyphen(to)) result += '-';
    return result;
}

void WordAtom::getTextGlyphStarts(std::vector<GlyphSpan>& spans, AtomPosition from,
                                  AtomPosition to) const {
    if (to < getStartOffset() || from >= getEndOffset()) return;
    for (const TextGlyphInfo& run : runs()) {
        // Runs are in order, so none of the later ones can begin inside the range.
        if (run.start > to) return;
        // Only the front is cut to the range: a run from 10 to 18 asked from 12 yields a start of
        // 12 and a length of 6.
        const int start = std::max(run.start, from.offset());
        if (start < run.end()) spans.push_back({start, run.end() - start});
    }
}

std::ostream& WordAtom::displayAtomTree(std::ostream& out, int indent) const {
    out << std::string(indent, ' ') << "Wortatom (" << text() << ")=";
    // One entry for each run, which shows where style changes have split the word.
    for (const TextGlyphInfo& run : runs()) {
        out << *run.glyph << ':';
    }
    return displayPosition(out);
}
