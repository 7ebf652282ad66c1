/*
 * Runs a pattern over a text for `Match` and `Search` and keeps the group offsets. Both clear the
 * groups first and then go through `matchFrom`, which compiles the pattern on first use and hands
 * the engine only the text from `start` on, so `^` matches there. `Search` reaches it through
 * `searchLines`, which picks the places to start from.
 */
#include "base/regexp/hgregexp.h"

#include <algorithm>
#include <cstring>

namespace {

/// The end of the text when no line follows.
std::size_t nextLine(std::string_view text, std::size_t position) {
    const auto newline = text.find('\n', position);
    return newline == text.npos ? text.size() : newline + 1;
}

}  // namespace

HgRegexp::HgRegexp(const char* pattern, int length)
    : pattern_(pattern, strnlen(pattern, std::max(length, 0))) {}

int HgRegexp::Match(const char* text, int length, int index) {
    groups_ = {};
    if (index < 0 || index > length || !matchFrom(std::string_view(text, length), index)) return -1;
    return EndOfMatch() - BeginningOfMatch();
}

int HgRegexp::Search(const char* text, int length, int index, int range) {
    groups_ = {};
    const long long otherEnd = static_cast<long long>(index) + range;
    // With index 10 and range -4 the window is 6 to 10. The text is cut at the limit, so a match
    // cannot run past it.
    const auto start = std::max<long long>(std::min<long long>(index, otherEnd), 0);
    const auto limit = std::min<long long>(std::max<long long>(index, otherEnd), length);
    if (start >= limit) return -1;

    const std::string_view window(text, limit);
    searchLines(window.substr(0, window.find('\0', start)), start, range < 0);
    return BeginningOfMatch();
}

void HgRegexp::searchLines(std::string_view text, std::size_t start, bool wantLast) {
    const bool frontAnchored = pattern_.starts_with('^');
    const bool endAnchored = pattern_.ends_with('$');
    // Searching from `start - 1` keeps a start that already follows a newline: in "ab\ncd" 3 stays
    // 3, while 1 moves on to 3.
    if (frontAnchored && start > 0) start = nextLine(text, start - 1);

    while (start < text.size()) {
        if (!matchFrom(endAnchored ? text.substr(0, text.find('\n', start)) : text, start)) {
            // Without anchors the engine has already tried every later start. After an earlier hit
            // the groups still hold it, which is how the last match survives.
            if (!frontAnchored && !endAnchored) return;
            start = nextLine(text, start);
        } else if (!wantLast) {
            return;
        } else if (frontAnchored) {
            start = nextLine(text, EndOfMatch());
        } else {
            // The `+ 1` moves an empty match forward, or the loop would not end.
            start = std::max(EndOfMatch(), BeginningOfMatch() + 1);
        }
    }
}

bool HgRegexp::matchFrom(std::string_view text, std::size_t start) {
    if (!compiled_) compiled_ = hg::regcomp(pattern_.c_str());
    const auto found = hg::regexec(*compiled_, text.substr(start));
    if (!found) return false;

    groups_ = *found;
    for (hg::Group& group : groups_) {
        if (group.start == -1) continue;
        group.start += static_cast<int>(start);
        group.end += static_cast<int>(start);
    }
    return true;
}

int HgRegexp::BeginningOfMatch(int group) const {
    return group >= 0 && group < hg::kGroupCount ? groups_[group].start : -1;
}

int HgRegexp::EndOfMatch(int group) const {
    return group >= 0 && group < hg::kGroupCount ? groups_[group].end : -1;
}
