/*
 * Builds the texts by which a document asks for linked pages, inline objects and form results.
 * Records consist of "Key=value" lines, each closed by a newline. Links and inline objects that
 * are plain addresses start from the same block of remote-document lines and then add their own,
 * while records of the "HTFAnchor" type pass through whole or with only their link type changed.
 * Form queries are built up field by field in a string that the caller keeps.
 */
#include "view/document/requests.h"

#include "base/records/object.h"
#include "base/strings/printf.h"
#include "base/strings/rstringarray.h"
#include "base/uri/uri.h"
#include "base/util/ascii.h"

namespace requests {
namespace {

constexpr std::string_view kRecordLinkType = "HTFAnchor";
constexpr std::string_view kLinkTypeKey = "LinkType=";
constexpr std::string_view kAddressPrefix = "URL:";
constexpr std::string_view kDefaultPort = "80";

void addLine(std::string& record, std::string_view key, std::string_view value) {
    record.append(key).append(value) += '\n';
}

void addLineUnlessEmpty(std::string& record, std::string_view key, std::string_view value) {
    if (!value.empty()) addLine(record, key, value);
}

URI partsOf(std::string_view address) {
    URI uri;
    // An address that fails to load gives a fresh URI, not one that is filled in halfway.
    return uri.load(address) ? uri : URI();
}

// Path "a/b", parameters "x" and search "q=1" give "/a/b;x?q=1". The fragment is left out;
// forLink() writes it on a line of its own.
std::string pathOf(const URI& uri) {
    std::string path = "/" + uri.path_;
    if (!uri.params_.empty()) path += ";" + uri.params_;
    if (!uri.search_.empty()) path += "?" + uri.search_;
    return path;
}

/// The lines that begin the record of any remote document.
std::string newRemoteRecord(const URI& uri) {
    constexpr int kReferenceIdBase = 0xFFFFFFE;
    static int artificalObjID = 0;
    // Counts down for as long as the program runs. The first record gets ObjectID -1 and RefID
    // 0xffffffd, so both numbers differ from one record to the next.
    const int id = --artificalObjID;

    std::string record = formatted("ObjectID=%d\nRefID=0x%x\n", id, kReferenceIdBase + id);
    record += "Type=Document\nDocumentType=Remote\nRemoteType=Remote\n";
    addLine(record, "Protocol=", uri.scheme_);
    // Host, port and path are written for HTTP only; other schemes end with the protocol line.
    if (!uri.http()) return record;

    addLine(record, "Host=", uri.host_);
    addLine(record, "Port=", uri.port_.empty() ? kDefaultPort : std::string_view(uri.port_));
    addLine(record, "Path=", pathOf(uri));
    return record;
}

// The record must contain the "LinkType=" key, which the caller has checked by reading the field.
// "A=1\nLinkType=HTFAnchor\nB=2" becomes "A=1\nLinkType=inline\nB=2". If the link type stands on
// the last line without a newline, one is added.
std::string withInlineLinkType(std::string_view record) {
    const std::size_t value = record.find(kLinkTypeKey) + kLinkTypeKey.size();
    const std::size_t lineEnd = record.find('\n', value);
    std::string changed = std::string(record.substr(0, value)) + "inline\n";
    if (lineEnd != std::string_view::npos) changed += record.substr(lineEnd + 1);
    return changed;
}

void appendEncoded(std::string& query, std::string_view text) {
    for (const char byte : text) {
        if (ascii::isAlnum(byte) || byte == '_' || byte == '-' || byte == '.') {
            query += byte;
        } else if (byte == '\n') {
            query += "%0D%0A";
        } else if (byte == ' ') {
            query += '+';
        } else {
            // The cast keeps a byte above 0x7F from being extended with its sign: 0xE4 has to come
            // out as "%e4", not "%ffffffe4".
            query += formatted("%%%02x", static_cast<unsigned char>(byte));
        }
    }
}

}  // namespace

bool isRemote(const Object& document) {
    return document.field("DocumentType=") == "Remote";
}

std::string addressOf(const Object& document) {
    // Puts together again what newRemoteRecord() took apart. Port 80 is dropped, and "Path="
    // already begins with its slash.
    if (isRemote(document) && document.field("Protocol=") == URI::httpScheme_) {
        std::string address = "http://" + document.field("Host=");
        const RString port = document.field("Port=");
        if (!port.empty() && port != kDefaultPort) address += ":" + port;
        return address.append(document.field("Path="));
    }

    constexpr std::size_t kTitleCodeLength = 2;
    std::string title;
    if (document.field("Title=en:", title)) return title;
    // Without an English title, the two characters in front of the title text are cut off.
    return document.field("Title=").erase(0, kTitleCodeLength);
}

std::string forLink(std::string_view destination, std::string_view linkType,
                    std::string_view referrer, const RStringArray* seenAddresses) {
    if (destination.empty() || linkType == kRecordLinkType) return std::string(destination);

    // The prefix is taken off in any case of letters, so that the title is the bare address and
    // the hint carries "URL:" just once.
    std::string_view address = destination;
    if (ascii::startsWithIgnoringCase(address, kAddressPrefix))
        address.remove_prefix(kAddressPrefix.size());

    const URI uri = partsOf(address);
    std::string record = newRemoteRecord(uri);
    if (uri.http()) {
        addLineUnlessEmpty(record, "Fragment=", uri.fragment_);
        // The search part also stands in "Path="; this line repeats it by itself.
        addLineUnlessEmpty(record, "Search=", uri.search_);
    }
    addLine(record, "Title=en:", address);
    addLine(record, "Hint=URL:", address);
    addLine(record, "Referrer=", referrer);
    addLineUnlessEmpty(record, kLinkTypeKey, linkType);
    // Looks for the address without its "URL:" prefix, so the list has to hold addresses in that
    // form. Only whether it is found counts, not the index.
    if (int index = 0; seenAddresses && seenAddresses->position(address, index))
        addLine(record, "State=", "seen");
    return record;
}

std::string forInlineObject(std::string_view text) {
    if (text.empty()) return {};
    if (Object(text).field(kLinkTypeKey) == kRecordLinkType) return withInlineLinkType(text);

    // Unlike forLink(), this takes the text as it is and strips no prefix.
    std::string record = newRemoteRecord(partsOf(text));
    addLine(record, kLinkTypeKey, "inline");
    addLine(record, "Dest=", text);
    addLine(record, "Hint=URL:", text);
    return record;
}

std::string forForm(std::string_view receiver, int method) {
    // The newline stands in front, so the receiver should come without one at its end, and the
    // result does not end in one either.
    return std::string(receiver) + (method == 0 ? "\nMethod=WWW_POST" : "\nMethod=WWW_GET");
}

void appendFormField(std::string& query, std::string_view name, std::string_view value) {
    // The separator goes only between fields: "a=1" followed by the field b with value 2 gives
    // "a=1&b=2".
    if (!query.empty()) query += '&';
    appendEncoded(query, name);
    query += '=';
    appendEncoded(query, value);
}

}  // namespace requests
