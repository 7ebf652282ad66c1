/*
 * Keeps the runs of a word in order and converts between positions and character indexes. The
 * first run sits in single_; a second one moves both into list_, where they stay even if a join
 * leaves one. To change part of a word, fitToRange first splits runs at the borders, the caller
 * then changes the glyphs inside, and joinGlyph merges neighbours that have become alike. The
 * lookups are binary searches, so runs must be added in text order.
 */
#include "layout/atoms/smarttextinfolist.h"

namespace {

// A run can only describe consecutive positions, so a gap keeps two apart. Style trees are
// compared by address.
bool canJoin(const TextGlyphInfo& run, const TextGlyphInfo& next) {
    return !run.isOverlay() && !next.isOverlay() && run.end() == next.start &&
           run.glyph->styleTree() == next.glyph->styleTree() &&
           run.glyph->attrs() == next.glyph->attrs();
}

}  // namespace

SmartTextInfoList::SmartTextInfoList(const SmartTextInfoList& other) {
    for (const TextGlyphInfo& run : other.runs()) {
        append({run.start, run.length, run.textIndex, run.glyph->copy()});
    }
}

void SmartTextInfoList::append(TextGlyphInfo run) {
    insert(runs().size(), std::move(run));
}

void SmartTextInfoList::insert(std::size_t index, TextGlyphInfo run) {
    if (runs().empty()) {
        single_ = std::move(run);
        return;
    }
    if (single_.glyph) {
        list_.reserve(2);
        // The move leaves single_ without a glyph, which is what makes runs() switch to list_.
        list_.push_back(std::move(single_));
    }
    list_.insert(list_.begin() + index, std::move(run));
}

std::size_t SmartTextInfoList::findGlyph(AtomPosition position) const {
    const auto all = runs();
    // With runs at 10, 15 and 20, position 17 finds the one at 15.
    const auto behind = std::ranges::partition_point(
        all, [&](const TextGlyphInfo& run) { return run.start <= position; });
    return behind == all.begin() ? 0 : behind - all.begin() - 1;
}

int SmartTextInfoList::textIndexOf(AtomPosition position) const {
    if (runs().empty()) return 0;
    const TextGlyphInfo& run = runs()[findGlyph(position)];
    // With three characters from 10 and the next run at 20, both 15 and 20 give index 3.
    return run.textIndex + run.indexOf(position);
}

std::optional<AtomPosition> SmartTextInfoList::translateStringPos(int textIndex) const {
    const auto all = runs();
    // Passes over runs that end at or before the index, and so over empty ones too.
    const auto run = std::ranges::partition_point(all, [&](const TextGlyphInfo& other) {
        return other.textIndex + other.length <= textIndex;
    });
    if (run == all.end()) return std::nullopt;
    return run->start + textIndex - run->textIndex;
}

std::optional<AtomPosition> SmartTextInfoList::getRelativPosition(
    AtomPosition position, TextGUIGlyph::RelativPos direction) const {
    const auto all = runs();
    if (all.empty()) return std::nullopt;

    const bool forward = direction == TextGUIGlyph::RelativPos::Next;
    const std::ptrdiff_t first = findGlyph(position);
    for (auto index = first; index >= 0 && index < std::ssize(all); index += forward ? 1 : -1) {
        const TextGlyphInfo& run = all[index];
        if (run.length == 0) continue;
        // Going forward, the next character after a run is the first of the following one. Going
        // back, indexOf limits the position to the end of the earlier run, so the step starts
        // behind its last character.
        if (forward && index != first) return run.start;

        const int found = run.glyph->getRelativIndex(run.indexOf(position), direction);
        if (found != TextGUIGlyph::kNoIndex) return run.start + found;
    }
    return std::nullopt;
}

void SmartTextInfoList::splitGlyph(std::size_t index, AtomPosition position) {
    TextGlyphInfo& run = runs()[index];
    const int kept = run.indexOf(position);
    if (kept == 0 || kept == run.length || run.isOverlay()) return;

    // Copy the glyph before it is shortened. Splitting eight characters from 10 at 13 leaves three
    // and makes a run of five from 13.
    TextGlyphInfo rest{run.start + kept, run.length - kept, run.textIndex + kept,
                       run.glyph->copy()};
    rest.glyph->removeTextLenAndChangeStart(kept);
    run.glyph->addTextLen(-rest.length);
    run.length = kept;
    // This may move the runs in memory, so the reference to the first part must not be used
    // afterwards.
    insert(index + 1, std::move(rest));
}

SmartTextInfoList::RunRange SmartTextInfoList::fitToRange(AtomPosition from, AtomPosition to) {
    if (runs().empty() || from >= to) return {0, 0};
    splitGlyph(findGlyph(from), from);
    splitGlyph(findGlyph(to), to);

    const auto all = runs();
    std::size_t first = findGlyph(from);
    // Empty runs can share a start, and findGlyph returns the last of them.
    while (first > 0 && all[first - 1].start >= from) {
        --first;
    }
    // The range begins in the gap behind this run.
    if (all[first].start < from && all[first].end() <= from) ++first;

    std::size_t end = first;
    while (end < all.size() && all[end].start < to) {
        ++end;
    }
    return {first, end};
}

void SmartTextInfoList::joinGlyph(RunRange range) {
    // Starts with the pair that straddles the front border. A word held in single_ has no
    // neighbours, and list_ is then empty.
    for (std::size_t next = std::max<std::size_t>(range.first, 1);
         next <= range.end && next < list_.size(); ++next) {
        TextGlyphInfo& run = list_[next - 1];
        if (!canJoin(run, list_[next])) continue;

        run.glyph->addTextLen(list_[next].length);
        run.length += list_[next].length;
        list_.erase(list_.begin() + next);
        return;
    }
}
