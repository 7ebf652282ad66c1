#pragma once

#include <string>
#include <string_view>

/// Turns an entry's markup, or any piece of it, into other formats without laying it out. The
/// results are complete however damaged the markup is. All but the last two are Latin-1. Given a
/// piece of an entry, the ones that copy it take `before`, the entry's markup up to the piece.
class UTFConverter {
public:
    /// An RTF document with the entry's pictures. Without `useSymbolFonts`, Greek, phonetic and
    /// other signs are left out, and letters with marks that Latin-1 lacks lose the marks.
    static std::string utfToRtf(std::string_view markup, bool useSymbolFonts = true,
                                std::string_view before = {});

    /// An HTML page, without Greek and phonetic signs. It shows pictures only when it is given a
    /// folder to save them in.
    static std::string utfToHTML(std::string_view markup, std::string_view imageDirectory = {});

    /// Plain text with CR LF line ends, likewise without those signs.
    static std::string utfToAnsi(std::string_view markup, std::string_view before = {});

    /// The same two in UTF-8, with every character that the books' encoding holds, and LF line
    /// ends. The page says that it is UTF-8.
    static std::string utfToUnicodeHTML(std::string_view markup,
                                        std::string_view imageDirectory = {});
    static std::string utfToUnicodeText(std::string_view markup, std::string_view before = {});

    /// The font of the RTF document.
    static std::string getRTFdefaultname();
};
