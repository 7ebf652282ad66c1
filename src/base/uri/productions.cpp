/*
 * Checks the parts of a URI against its grammar and rewrites accepted parts in a normal spelling.
 * Predicates on single bytes define the character classes, `normalize` applies them to a text, and
 * `normalizePieces` splits a text and hands each piece to a production. Escapes are decoded only
 * for bytes that the class also allows bare, so an escaped separator stays distinct from a real
 * one. Both helpers replace the text only after all of it is accepted.
 */
#include <algorithm>
#include <charconv>
#include <utility>

#include "base/regexp/hgregexp.h"
#include "base/uri/uri.h"
#include "base/util/ascii.h"

namespace {

using ByteClass = bool (*)(char);

bool isOneOf(char c, std::string_view members) {
    return members.find(c) != members.npos;
}

/// Every byte must be `literal` or begin an escape. Escapes of `decodable` bytes are decoded.
bool normalize(std::string& text, ByteClass literal, ByteClass decodable) {
    constexpr std::size_t kEscapeLength = 3;
    std::string result;
    for (std::string_view rest = text; !rest.empty();) {
        char byte = rest.front();
        const bool escaped = byte == '%';
        // `escape` overwrites `byte` with the decoded value. Any well-formed escape is accepted,
        // whatever it stands for; only a bare byte must pass `literal`.
        if (escaped ? !URI::escape(rest, 0, byte) : !literal(byte)) return false;

        const std::string_view written = rest.substr(0, escaped ? kEscapeLength : 1);
        // With `pPchar`, "%41%2F" becomes "A%2F": the letter is a member, the slash is not. An
        // escaped percent sign stays escaped too, as no class here contains it.
        result += decodable(byte) ? std::string_view(&byte, 1) : written;
        rest.remove_prefix(written.size());
    }
    text = std::move(result);
    return true;
}

bool normalize(std::string& text, ByteClass members) {
    return normalize(text, members, members);
}

/// Passes each piece between separators, also an empty one, to `production(piece, isLast)`.
template <typename Production>
bool normalizePieces(std::string& text, char separator, Production production) {
    std::string result;
    // The bound includes the size, so an empty text still yields one empty piece, and "a/" yields
    // "a" and an empty last one.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        const bool isLast = end == text.size();
        std::string piece = text.substr(start, end - start);
        if (!production(piece, isLast)) return false;
        result += piece;
        if (!isLast) result += separator;
        start = end + 1;
    }
    text = std::move(result);
    return true;
}

bool matchesWhole(HgRegexp& pattern, const std::string& text) {
    const int length = static_cast<int>(text.size());
    return pattern.Match(text.c_str(), length) == length;
}

}  // namespace

bool URI::pAlpha(char c) {
    return ascii::isAlpha(c);
}

bool URI::pDigit(char c) {
    return ascii::isDigit(c);
}

bool URI::pAlnum(char c) {
    return ascii::isAlnum(c);
}

bool URI::pHex(char c) {
    return ascii::isHexDigit(c);
}

bool URI::pSave(char c) {
    return isOneOf(c, "$+-._");
}

bool URI::pExtra(char c) {
    return isOneOf(c, "!'()*,");
}

bool URI::pNational(char c) {
    return static_cast<unsigned char>(c) >= 0x80 || isOneOf(c, "\">[\\]^`{|}~");
}

bool URI::pXalpha(char c) {
    return pAlnum(c) || isOneOf(c, "!\"$&'()*,-.@_");
}

bool URI::pXalnum(char c) {
    return pXalpha(c);
}

bool URI::pPchar(char c) {
    return pAlnum(c) || pSave(c) || pExtra(c) || pNational(c) || isOneOf(c, "&:=@");
}

bool URI::pQueryChar(char c) {
    return pPchar(c) || isOneOf(c, "/;?");
}

bool URI::escape(std::string_view text, int index, char& decoded) {
    // Two bytes must follow `index`. That a percent sign stands at `index` is left to the caller
    // to check.
    if (index < 0 || static_cast<std::size_t>(index) + 2 >= text.size()) return false;
    const char* digits = text.data() + index + 1;
    unsigned char value = 0;
    // Parsing stops at the first byte that is no hexadecimal digit, so "%4G" ends one byte short
    // and fails with `decoded` unchanged.
    if (std::from_chars(digits, digits + 2, value, 16).ptr != digits + 2) return false;
    decoded = static_cast<char>(value);
    return true;
}

// The first byte is tested as written, so a leading escape is refused even if it decodes to a
// letter.
bool URI::pIalnum(std::string& text) const {
    return !text.empty() && pAlnum(text.front()) && normalize(text, pXalnum);
}

bool URI::pIalpha(std::string& text) const {
    return !text.empty() && pAlpha(text.front()) && normalize(text, pXalpha);
}

bool URI::pXpalphas(std::string& text) const {
    const auto literal = [](char c) { return pXalpha(c) || c == '+' || c == '~'; };
    // A bare "~" is accepted, but "%7E" keeps its escape.
    const auto decodable = [](char c) { return pXalpha(c) || c == '+'; };
    return !text.empty() && normalize(text, literal, decodable);
}

bool URI::pXalphas(std::string& text) const {
    return !text.empty() && normalize(text, pXalpha);
}

bool URI::pFragmentid(std::string& text) const {
    return !text.empty() && normalize(text, [](char c) { return pQueryChar(c) || c == ' '; });
}

bool URI::pSegment(std::string& text) const {
    return normalize(text, pPchar);
}

bool URI::pParams(std::string& text) const {
    return normalizePieces(text, ';', [](std::string& parameter, bool) {
        return normalize(parameter, [](char c) { return pPchar(c) || c == '/'; });
    });
}

bool URI::pSearch(std::string& text) const {
    // No escape is decoded, so "%26" in a query does not turn into a bare "&".
    return !text.empty() && normalize(text, pQueryChar, [](char) { return false; });
}

bool URI::pPath(std::string& text) const {
    return normalizePieces(text, '/', [this](std::string& segment, bool) {
        return pSegment(segment) || reject("path:pchars: " + segment);
    });
}

bool URI::pScheme(std::string& text) const {
    return pIalpha(text) || reject("scheme:ialpha: " + text);
}

bool URI::httpPort(const std::string& port) const {
    static HgRegexp regPort("^[0-9]+$");
    return matchesWhole(regPort, port) || rejectPart("port", port);
}

bool URI::httpHost(std::string& host) const {
    constexpr std::size_t kMostDots = 3;
    static HgRegexp regHostnumber(R"(^[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$)");
    static HgRegexp regHostException(R"(^\.+$)");
    static HgRegexp regHostname(R"(^[^\.]+(\.[^\.]+)*$)");
    // Numeric hosts are tested first, because the label rule below wants a letter at the start of
    // the last label and would refuse them.
    if (matchesWhole(regHostnumber, host)) return true;
    if (host.size() <= kMostDots && matchesWhole(regHostException, host)) return true;

    const bool hasFinalDot = host.ends_with('.');
    std::string name = host.substr(0, host.size() - (hasFinalDot ? 1 : 0));
    const auto normalizeLabel = [&](std::string& label, bool isLast) {
        // Without a final dot the last label must begin with a letter; with one a digit will do,
        // so "a.1b" fails and "a.1b." passes.
        return isLast && !hasFinalDot ? pIalpha(label) : pIalnum(label);
    };
    if (!matchesWhole(regHostname, name) || !normalizePieces(name, '.', normalizeLabel)) {
        return rejectPart("host", host);
    }
    // The final dot is gone from the result: "a.b." is stored as "a.b".
    host = std::move(name);
    return true;
}
