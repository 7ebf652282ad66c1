/*
 * Walks the text from its front, a whole character at a time, so that a second byte is stepped
 * over unseen.
 */
#include "search/text/splittext.h"

#include <algorithm>

#include "base/encoding/bookcode.h"

std::size_t findInBookText(std::string_view text, std::string_view characters) {
    for (std::size_t i = 0; i < text.size(); i += bookcode::isLead(text[i]) ? 2 : 1) {
        if (characters.find(text[i]) != characters.npos) return i;
    }
    return text.npos;
}

// Going backward could not tell a second byte from an ASCII character, so this goes forward and
// remembers where the last character to be kept ends.
std::string_view trimBookTextEnd(std::string_view text, std::string_view characters) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char first = text[i];
        i += bookcode::isLead(first) ? 2 : 1;
        if (characters.find(first) == characters.npos) end = i;
    }
    return text.substr(0, end);
}

std::vector<std::string_view> splitBookText(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const std::string_view piece = text.substr(0, findInBookText(text, separators));
        if (!piece.empty()) pieces.push_back(piece);
        // The extra one is the separator. The last piece has none behind it, hence the `min`.
        text.remove_prefix(std::min(piece.size() + 1, text.size()));
    }
    return pieces;
}
