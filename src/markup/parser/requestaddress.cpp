/*
 * Resolves a request against the address of its document, as a full URI or, when loading the
 * request returns false, as a relative path below a dummy root.
 */
#include "markup/parser/requestaddress.h"

#include "base/strings/rstring.h"
#include "base/uri/uri.h"

namespace {

/// `URI` resolves only against an http address, so a relative base is put below this one.
constexpr std::string_view kDummyRoot = "http://placeholder.invalid/";
constexpr std::size_t kMaxPathLength = 974;

void appendPart(std::string& address, std::string_view prefix, std::string_view part) {
    // An empty part takes its prefix with it, so no lone "?" or "#" is left.
    if (!part.empty()) address.append(prefix).append(part);
}

/// Unlike `URI::uri`, this keeps the parameters.
std::string composed(const URI& uri) {
    std::string address = uri.scheme_ + ":";
    appendPart(address, "//", uri.host_);
    appendPart(address, ":", uri.port_);
    if (uri.scheme_ != "mailto") address += '/';
    address += uri.path_;
    appendPart(address, ";", uri.params_);
    appendPart(address, "?", uri.search_);
    appendPart(address, "#", uri.fragment_);
    return address;
}

std::string resolvePath(RString base, RString request) {
    URI uri;
    // A base a\b is loaded as the root plus a/b, and a result of the root plus a/c goes back as
    // a\c.
    uri.load(std::string(kDummyRoot) + base.subst('\\', '/'));
    uri.load(request.subst('\\', '/'));

    RString path = uri.uri();
    if (path.starts_with(kDummyRoot)) path = path.substr(kDummyRoot.size(), kMaxPathLength);
    return path.subst('/', '\\');
}

}  // namespace

std::string resolveRequest(std::string_view base, std::string_view request) {
    if (request.empty() || base.empty()) return std::string(request);

    URI uri;
    uri.load(base);
    // This load builds on what the base left in `uri`, so the order of the two matters.
    const std::string address = uri.load(request) ? composed(uri) : resolvePath(base, request);
    return address.empty() ? std::string(request) : address;
}
