#include "search/text/formatsopened.h"

#include <algorithm>
#include <vector>

#include "base/encoding/bookcode.h"
#include "search/text/splittext.h"

std::string withFormatsOpened(std::string_view text) {
    std::string opened;
    // For each brace that is open, whether a format opened it.
    std::vector<bool> braces;
    while (!text.empty()) {
        if (text.starts_with("\\s") && !text.starts_with("\\s{")) {
            const std::size_t open = findInBookText(text, "{");
            if (open == text.npos) break;
            text.remove_prefix(open + 1);
            opened += ' ';
            braces.push_back(true);
            continue;
        }
        if (text.front() == '}' && !braces.empty()) {
            const bool closesFormat = braces.back();
            braces.pop_back();
            opened += closesFormat ? ' ' : '}';
            text.remove_prefix(1);
            continue;
        }
        if (text.front() == '{') braces.push_back(false);
        // Neither a paragraph's end nor a character escaped by '@', such as a typed backslash or
        // brace, opens a command.
        std::size_t length = bookcode::characterLength(text.front());
        if (text.starts_with("\\\\")) length = 2;
        if (text.front() == '@' && text.size() > 1) length = 1 + bookcode::characterLength(text[1]);
        length = std::min(length, text.size());
        opened.append(text.substr(0, length));
        text.remove_prefix(length);
    }
    return opened;
}
