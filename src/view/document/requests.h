#pragma once

#include <string>
#include <string_view>

class Object;
class RStringArray;

/// The attribute records with which a document asks for other objects. Each new record gets a
/// negative object id of its own. An empty address gives an empty text.
namespace requests {

bool isRemote(const Object& document);

/// The address by which a document names itself as the referrer.
std::string addressOf(const Object& document);

/// The record is marked as seen when the address is among `seenAddresses`, which may be null. The
/// destination of an "HTFAnchor" is a record already.
std::string forLink(std::string_view destination, std::string_view linkType,
                    std::string_view referrer, const RStringArray* seenAddresses);

/// `text` is an address, or the record of an "HTFAnchor".
std::string forInlineObject(std::string_view text);

/// `method` 0 posts the form; any other sends it as a query.
std::string forForm(std::string_view receiver, int method);

/// Appends "name=value" to a query, encoded as an address needs it.
void appendFormField(std::string& query, std::string_view name, std::string_view value);

}  // namespace requests
