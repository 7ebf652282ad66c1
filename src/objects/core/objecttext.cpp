/*
 * Rewrites titles and other texts for use in URIs, without punctuation or with other style names,
 * and formats times. The functions share no state and return new strings.
 */
#include "objects/core/objecttext.h"

#include "base/util/ascii.h"

namespace {

bool startsWithEscape(std::string_view text) {
    return text.size() >= 3 && text[0] == '%' && ascii::isHexDigit(text[1]) &&
           ascii::isHexDigit(text[2]);
}

// The percent sign is missing here on purpose of toUDI, which lets it pass only at the start of an
// escape.
bool isSafeInUri(char c) {
    constexpr std::string_view kSafePunctuation = "_-.#/?&=:+";
    return ascii::isAlnum(c) || kSafePunctuation.find(c) != std::string_view::npos;
}

// Blanks, control characters and bytes above 127 do not count.
bool isPunctuation(char c) {
    return c > ' ' && c <= '~' && !ascii::isAlnum(c);
}

void renameStyle(RString& title, const std::string& style, const char* replacement) {
    if (!replacement) return;
    title.subst("_" + style, "_" + std::string(replacement));
    title.subst(style + "_", std::string(replacement) + "_");
}

}  // namespace

// "a b%20%" becomes "a%20b%20%25": the escape passes through, its digits being safe by themselves,
// and the lone percent sign is encoded.
RString toUDI(std::string_view text) {
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    RString encoded;
    for (; !text.empty(); text.remove_prefix(1)) {
        // Unsigned, as a negative char would index outside the digits. Byte 228 gives 14 and 4, so
        // "%E4".
        const auto byte = static_cast<unsigned char>(text.front());
        if (isSafeInUri(text.front()) || startsWithEscape(text)) {
            encoded += text.front();
        } else {
            encoded.append({'%', kHexDigits[byte / 16], kHexDigits[byte % 16]});
        }
    }
    return encoded;
}

RString cleanString(std::string_view text) {
    std::string cleaned(text);
    std::erase_if(cleaned, [](char c) { return isPunctuation(c) && c != '-'; });
    return cleaned;
}

RString modifyTitleStyle(std::string_view title, const char* ueStyle, const char* addStyle) {
    RString modified = title;
    // Without this opening, a "_UE" in the title is ordinary text and stays.
    if (title.find("\\F{_") == title.npos) return modified;
    renameStyle(modified, "ADD", addStyle);
    renameStyle(modified, "UE", ueStyle);
    return modified;
}

RString TimeNow(std::time_t now) {
    std::tm time{};
    gmtime_r(&now, &time);
    // The pattern is as long as the result, and sizeof adds the terminating zero.
    char text[sizeof "yy/mm/dd hh:mm:ss"] = {};
    std::strftime(text, sizeof text, "%y/%m/%d %H:%M:%S", &time);
    return text;
}
