/*
 * Takes a link apart into scheme, host, port, path, parameters, query and fragment, and joins the
 * parts again. `load` cuts off the fragment, hands the rest to `pUri` and then cleans the path.
 * `pUri` sends one string, `rest`, through the http steps in a fixed order: each checks a copy of
 * its part, stores the field and leaves the remainder to the next. The fields of the previous
 * reference are also the base for a relative one, so they may be overwritten only after they have
 * been used.
 */
#include "base/uri/uri.h"

#include <algorithm>
#include <tuple>

#include "base/util/ascii.h"

namespace {

constexpr auto npos = std::string::npos;
constexpr std::string_view kEscapedSemicolon = "%3b";
constexpr std::string_view kEscapedTilde = "%7e";
constexpr std::string_view kDefaultPort = "80";
constexpr std::string_view kIdPrefix = "0x";
constexpr std::size_t kIdLength = 10;  // The prefix and eight digits.

std::string withoutBlanks(std::string_view text) {
    std::string result(text);
    std::erase(result, ' ');
    return result;
}

/// Skips separators, then takes the word up to the next one off the front of the text.
std::string takeWord(std::string& text, char separator) {
    text.erase(0, text.find_first_not_of(separator));
    std::string word = text.substr(0, text.find(separator));
    text.erase(0, word.size());
    return word;
}

/// Books write the semicolon before the parameters as an escape.
void unescapeSemicolonAt(std::string& text, std::size_t position) {
    // The bounds check comes first because `substr` throws when the position lies past the end.
    if (position < text.size() &&
        ascii::startsWithIgnoringCase(std::string_view(text).substr(position), kEscapedSemicolon)) {
        text.replace(position, kEscapedSemicolon.size(), ";");
    }
}

// Ten characters is an upper limit, so "0x12" passes too. The digits themselves are not examined.
bool isId(std::string_view text) {
    return text.starts_with(kIdPrefix) && text.size() <= kIdLength;
}

/// Applies ".." to a path that is empty or ends in '/'. False when the last name must stay: it is
/// empty, or holds a dot or a backslash. A leading '/' goes with the first name.
bool leaveFolder(std::string& path) {
    if (path.empty()) return true;
    if (path == "/" || path.ends_with("//")) return false;

    // The search starts in front of the closing '/', which needs at least two characters; the
    // checks above ensure that. "a/b/" finds the '/' at 1 and shrinks to "a/", while "a.b/" finds
    // the dot and stays.
    const std::size_t before = path.find_last_of("/.\\", path.size() - 2);
    if (before != npos && path[before] != '/') return false;
    path.resize(before == npos || before == 0 ? 0 : before + 1);
    return true;
}

}  // namespace

bool URI::load(std::string_view text) {
    const std::string reference(text);  // The text may be one of our own fields.
    goidFirst_.clear();
    goidSecond_.clear();
    fragment_.clear();

    const auto hash = reference.find('#');
    std::string fragment = hash == npos ? "" : reference.substr(hash + 1);
    if (!fragment.empty() && !pFragmentid(fragment)) return false;
    fragment_ = fragment;

    // `pUri` still needs the old value of `hasDefaults_` to decide whether a base exists, so the
    // flag changes only with its result.
    hasDefaults_ = pUri(reference.substr(0, hash));
    if (hasDefaults_) cleanPath();
    return hasDefaults_;
}

bool URI::pUri(std::string_view text) {
    using Server = std::tuple<std::string, std::string, std::string>;
    // Must be taken before `readScheme` and `readAuthority` overwrite these fields. Without a base
    // it is three empty strings, which no http reference equals.
    const Server previousServer = hasDefaults_ ? Server(scheme_, host_, port_) : Server();

    const auto colon = text.find(':');
    // A colon behind the first '/' belongs to the path: "a/b:c" has no scheme, "mailto:x" has one.
    // With neither character both searches give `npos`, and the comparison is false.
    const bool hasScheme = colon < text.find('/');
    std::string rest = withoutBlanks(hasScheme ? text.substr(colon + 1) : text);
    absolute_ = hasScheme;
    local_ = !hasScheme;
    if (hasScheme) {
        if (!readScheme(text, colon)) return false;
        if (!http()) return readOpaquePath(rest);
        if (!rest.starts_with("//")) return reject("uri:" + scheme_ + ": " + rest);
    } else {
        if (!hasDefaults_) return reject("pUri: no defaults");
        if (!http()) return reject("pUri: only http scheme relative");
    }

    // Both branches leave `rest` with a leading '/', which `readPath` removes unseen.
    if (!rest.starts_with("//")) {
        rest = resolved(rest);
    } else if (!readAuthority(rest)) {
        return false;
    }
    if (!readPath(rest) || !readParams(rest) || !readSearch(rest)) return false;

    local_ = local_ || previousServer == Server(scheme_, host_, port_);
    readObjectId();
    return true;
}

bool URI::readScheme(std::string_view text, std::size_t colon) {
    std::string scheme = ascii::lowered(withoutBlanks(text.substr(0, colon)));
    if (scheme.empty() || !pScheme(scheme)) return reject("uri:scheme: " + std::string(text));

    // Stored only after the check, so a rejected scheme leaves the old fields alone. The others
    // are cleared so that nothing of the former reference shows up beside a scheme that has no
    // host.
    scheme_ = scheme;
    for (RString* field : {&host_, &port_, &path_, &search_, &params_}) {
        field->clear();
    }
    return true;
}

bool URI::readOpaquePath(std::string rest) {
    if (!rest.empty() && !pSearch(rest)) return reject("uri: " + rest);
    path_ = rest;
    return true;
}

bool URI::readAuthority(std::string& rest) {
    absolute_ = true;
    local_ = false;
    std::string remainder = rest;
    if (!httpHostport(takeWord(remainder, '/'))) return rejectPart("hostport", rest);
    // "//host" without a path is treated like "//host/".
    rest = remainder.empty() ? "/" : remainder;
    return true;
}

bool URI::httpHostport(std::string_view text) {
    std::string rest(text);
    std::string host = takeWord(rest, ':');
    // `httpHost` may shorten the name, which is why it works on a copy. The members change only
    // once the port has passed as well.
    if (host.empty() || !httpHost(host)) return false;

    const std::string port = rest.empty() ? std::string(kDefaultPort) : rest.substr(1);
    if (!httpPort(port)) return rejectPart("port", text);
    host_ = host;
    port_ = port == kDefaultPort ? std::string() : port;
    return true;
}

std::string URI::resolved(std::string reference) {
    if (reference.starts_with('/')) {
        absolute_ = true;
        return reference;
    }
    // Otherwise "%3bid=5" would look like a path of its own and replace the last name of the base
    // instead of adding parameters to it.
    unescapeSemicolonAt(reference, 0);
    std::string base = '/' + path_;
    const bool hasOwnPath = !reference.empty() && reference[0] != ';' && reference[0] != '?';
    // Drops the last name of the base: with `path_` "a/b.htm", "c.htm" becomes "/a/c.htm", but
    // "?q" becomes "/a/b.htm?q". The '/' put in front of the base guarantees that `rfind`
    // succeeds.
    if (hasOwnPath) base.resize(base.rfind('/') + 1);
    return base + reference;
}

bool URI::readPath(std::string& rest) {
    rest.erase(0, 1);
    // Only the first escape is considered, and only in front of a real ';' or '?'. "a.htm%3bid=5"
    // becomes "a.htm;id=5".
    if (const auto escape = rest.find('%'); escape < rest.find_first_of(";?")) {
        unescapeSemicolonAt(rest, escape);
    }
    const std::size_t length = std::min(rest.find_first_of(";?"), rest.size());
    std::string path = rest.substr(0, length);

    // An escaped tilde stands for a home folder, so a user's name must follow.
    const std::string firstSegment = path.substr(0, path.find('/'));
    // "%7e/x" is rejected here, while "%7euser/x" goes on to `pPath`.
    const bool isNamelessHome = ascii::equalsIgnoringCase(firstSegment, kEscapedTilde);
    if (isNamelessHome || path.starts_with('/') || !pPath(path)) return rejectPart("path", rest);

    path_ = path;
    rest.erase(0, length);
    return true;
}

bool URI::readParams(std::string& rest) {
    // Parameters are not inherited: a reference without any clears those of the base.
    params_.clear();
    if (!rest.starts_with(';')) return true;

    std::string remainder = rest.substr(1);
    std::string params = takeWord(remainder, '?');
    if (params.empty() || !pParams(params)) return rejectPart("params", rest);
    params_ = params;
    rest = remainder;
    return true;
}

bool URI::readSearch(const std::string& rest) {
    // By now `rest` is empty or begins with '?', so dropping one character leaves the query. A
    // lone '?' counts as no query.
    std::string search = rest.empty() ? rest : rest.substr(1);
    if (!search.empty() && !pSearch(search)) return rejectPart("search", rest);
    search_ = search;
    return true;
}

void URI::readObjectId() {
    goidFirst_.clear();
    goidSecond_.clear();
    if (!local_ || !search_.empty() || !readGOid(path_, goidFirst_, goidSecond_)) return;

    // After a successful split, a '0' at index 10 can only begin a second id.
    // "0x0000000a0x0000000b" becomes "0x0000000a_0x0000000b", so both spellings yield one path.
    const bool idsAreUnseparated = path_.size() > kIdLength && path_[kIdLength] == '0';
    if (idsAreUnseparated) path_.insert(kIdLength, 1, '_');
}

bool URI::readGOid(std::string_view text, std::string& first, std::string& second) {
    if (!text.starts_with(kIdPrefix)) return false;
    const std::string id(text.substr(0, kIdLength));
    std::string rest(text.substr(id.size()));

    // A single id goes to `second`, and `first` takes the book or becomes empty: "0x0000000a@book"
    // gives "book" and "0x0000000a". In a pair the ids keep their order.
    if (rest.empty() || rest.front() == '@') {
        first = rest.erase(0, 1);
        second = id;
        return true;
    }
    if (rest.front() == '_' || rest.front() == ' ') rest.erase(0, 1);
    if (!isId(rest)) return false;
    first = id;
    second = rest;
    return true;
}

int URI::cleanPath() {
    if (path_.ends_with("/.") || path_ == std::string_view(".")) path_.pop_back();
    // Matches can overlap: replacing the first one in "a/././b" leaves "a/./b", so this repeats
    // until none is found.
    while (path_.find("/./") != npos) {
        path_.subst("/./", "/");
    }
    if (path_.starts_with("./")) path_.erase(0, 2);

    std::string cleaned;
    // `rest` looks into `path_`, which therefore must not change until the loop ends. Segments
    // keep their '/', so `cleaned` is empty or ends in '/' whenever another one follows, as
    // `leaveFolder` requires. "a/b/../c.htm" becomes "a/c.htm".
    for (std::string_view rest = path_; !rest.empty();) {
        const std::string_view segment = rest.substr(0, std::min(rest.find('/'), rest.size()) + 1);
        rest.remove_prefix(segment.size());
        const bool leadsUp = segment == ".." || segment == "../";
        if (!leadsUp || !leaveFolder(cleaned)) cleaned += segment;
    }
    path_ = cleaned;
    return -1;
}

RString URI::uri() const {
    std::string text = scheme_ + ':';
    if (http()) {
        text += "//" + host_;
        if (!port_.empty()) text += ':' + port_;
        // Puts back the '/' that `readPath` took off.
        text += '/';
    }
    text += path_;
    if (!search_.empty()) text += '?' + search_;
    if (!fragment_.empty()) text += '#' + fragment_;
    return text;
}

RString URI::anchId() const {
    constexpr std::string_view kKey = "id=";
    std::string id;
    std::string parameter;
    for (int position = 0; params_.gWordChar(position, ';', parameter);) {
        // Later matches overwrite earlier ones, so "id=a;id=b" gives "b".
        if (parameter.starts_with(kKey)) id = parameter.substr(kKey.size());
    }
    return id;
}

void URI::error(const std::string&) const {}

bool URI::reject(const std::string& description) const {
    error(description);
    return false;
}

bool URI::rejectPart(std::string_view part, std::string_view text) const {
    return reject("uri:" + scheme_ + ':' + std::string(part) + ": " + std::string(text));
}
