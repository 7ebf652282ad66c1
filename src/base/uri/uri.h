#pragma once

#include <string>
#include <string_view>

#include "base/strings/rstring.h"

/// A link target taken apart. Only "http" is understood in depth; any other scheme keeps the text
/// behind its colon as the path. The fields mean something only after a successful `load`.
class URI {
public:
    static constexpr char httpScheme_[] = "http";

    URI() = default;
    URI(const URI&) = default;
    URI& operator=(const URI&) = default;
    virtual ~URI() = default;

    /// Parses a reference and cleans its path. A relative reference is resolved against the http
    /// reference loaded just before it, and fails without one.
    bool load(std::string_view text);

    /// The reference put together again, without its parameters.
    RString uri() const;

    bool http() const { return scheme_ == std::string_view(httpScheme_); }

    /// The value of the last "id=" parameter.
    RString anchId() const;

    /// Splits an object id: "0xENTRY", "0xENTRY@book" (the book is `first`), or two ids joined by
    /// '_', a blank or nothing. False, with no change, for anything else.
    static bool readGOid(std::string_view text, std::string& first, std::string& second);

    /// Is told the reason for every rejection, and does nothing with it.
    virtual void error(const std::string& description) const;

    /// Parses a reference that has no fragment.
    bool pUri(std::string_view text);

    /// Checks and stores "host" or "host:port".
    bool httpHostport(std::string_view text);

    /// Removes "." segments, and ".." segments together with the name before them unless that holds
    /// a dot. Always answers -1.
    int cleanPath();

    // The byte classes of RFC 1808 and of the early W3C grammar. "National" also takes in '"', '>'
    // and all bytes above 127.
    static bool pAlpha(char c);
    static bool pDigit(char c);
    static bool pAlnum(char c);
    static bool pHex(char c);
    static bool pSave(char c);
    static bool pExtra(char c);
    static bool pNational(char c);
    static bool pXalpha(char c);
    static bool pXalnum(char c);
    static bool pPchar(char c);
    static bool pQueryChar(char c);

    /// Decodes the two hexadecimal digits behind the '%' at `index`.
    static bool escape(std::string_view text, int index, char& decoded);

    // The productions of those grammars. Each checks the text and decodes the escapes of bytes that
    // need none there; after a failure the text is unchanged. `pSearch` decodes nothing.
    bool pIalnum(std::string& text) const;
    bool pIalpha(std::string& text) const;
    bool pXpalphas(std::string& text) const;
    bool pXalphas(std::string& text) const;
    bool pFragmentid(std::string& text) const;
    bool pSegment(std::string& text) const;
    bool pParams(std::string& text) const;
    bool pSearch(std::string& text) const;
    bool pPath(std::string& text) const;
    bool pScheme(std::string& text) const;

    /// Takes four numbers, up to three dots, or a name, which loses a final dot.
    bool httpHost(std::string& host) const;
    bool httpPort(const std::string& port) const;

    RString fragment_;
    RString scheme_;  ///< In lower case.
    RString host_;
    RString port_;  ///< Empty for 80.
    RString path_;  ///< For http, without its leading '/'.
    RString search_;
    RString params_;

    bool hasDefaults_ = false;  ///< The last `load` succeeded.
    bool absolute_ = false;     ///< The reference had a scheme or began with '/'.
    bool local_ = false;        ///< It stays on the server of the reference before it.

    /// The parts of the object id that a local path without a query names; see `readGOid`.
    RString goidFirst_;
    RString goidSecond_;

private:
    // Steps of `pUri`. Each takes what it has read off the front of `rest`.
    bool readScheme(std::string_view text, std::size_t colon);
    bool readOpaquePath(std::string rest);
    bool readAuthority(std::string& rest);
    std::string resolved(std::string reference);
    bool readPath(std::string& rest);
    bool readParams(std::string& rest);
    bool readSearch(const std::string& rest);
    void readObjectId();

    /// Both report to `error` and answer false.
    bool reject(const std::string& description) const;
    bool rejectPart(std::string_view part, std::string_view text) const;
};
