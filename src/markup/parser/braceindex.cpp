/*
 * Reads the text once from its end and notes the answer at each brace, so that a query is only a
 * binary search.
 */
#include "markup/parser/braceindex.h"

#include <algorithm>

BraceIndex::BraceIndex(std::string_view text) {
    std::vector<int> unmatched;
    for (int offset = static_cast<int>(text.size()) - 1; offset >= 0; --offset) {
        if (text[offset] == '}') {
            unmatched.push_back(offset);
        } else if (text[offset] != '{') {
            continue;
        } else if (!unmatched.empty()) {
            unmatched.pop_back();
        }
        // In "{a}b}" the "{" has just taken the "}" at 2 off the stack, so its answer is 4.
        Brace& brace = braces_.emplace_back(Brace{offset, std::nullopt});
        if (!unmatched.empty()) brace.closer = unmatched.back();
    }
}

std::optional<int> BraceIndex::findCloser(int offset) const {
    const auto next =
        std::partition_point(braces_.rbegin(), braces_.rend(),
                             [offset](const Brace& brace) { return brace.offset < offset; });
    return next == braces_.rend() ? std::nullopt : next->closer;
}
