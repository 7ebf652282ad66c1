#pragma once

#include <optional>
#include <string_view>
#include <vector>

/// Tells where a group in braces ends without reading up to there each time, which would take
/// quadratic time in a text whose groups are never closed. Every brace counts, escaped or not.
class BraceIndex {
public:
    explicit BraceIndex(std::string_view text);

    /// The offset of the first "}" from `offset` on that closes no "{" from there on.
    std::optional<int> findCloser(int offset) const;

private:
    struct Brace {
        int offset;
        std::optional<int> closer;  ///< The answer for `offset`.
    };

    std::vector<Brace> braces_;  ///< The last one first.
};
