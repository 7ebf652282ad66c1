/*
 * Fetches the markup of entries and remarks, and searches or shortens it. getText does the
 * fetching: it prefers the text that an object already holds and opens the stored data only when
 * there is none. The id search works on the result of objectText, the preview directly on that of
 * getText.
 */
#include "facade/objects/entrytext.h"

#include "base/encoding/preview.h"
#include "base/strings/stdstringutils.h"
#include "facade/objects/attributes.h"
#include "facade/objects/simpledocument.h"
#include "objects/access/baseprot.h"
#include "objects/core/objectfactory.h"
#include "objects/documents/documentkinds.h"

namespace {

constexpr std::string_view kIdMark = "@C%ID=";

std::string_view heldTextOf(const ObjectPtr& object) {
    if (!objectIsTextDocument(object) || !object->valid()) return {};
    if (const auto* entry = object.as<TextDocument>()) return entry->heldText();
    if (const auto* simple = object.as<SimpleDocument>()) return simple->heldText();
    return {};
}

bool readStoredText(const ObjectPtr& object, std::string& text) {
    auto* document = object.as<Document>();
    const ProtPtr protocol = document ? document->protocol() : ProtPtr();
    std::unique_ptr<BaseFD> data =
        protocol ? protocol->open(object, OpenMode::READ_DATA, {}) : nullptr;
    if (!data) return false;

    RString stored;
    const bool read = document->loadDocument(*data, stored);
    // The data goes back to the protocol whether or not loading worked, so the outcome is kept in
    // a variable first.
    protocol->close(std::move(data));
    text = std::move(stored);
    return read;
}

}  // namespace

bool getText(const ObjectPtr& object, std::string& text) {
    text.clear();
    if (objectIsRemark(object)) {
        const RString destination = object->attribute(rsDestEq);
        if (!destination.empty()) readStoredText(makeObjectById(destination), text);
        return true;
    }
    if (!objectIsDocument(object)) return false;
    if (!objectIsTextDocument(object) && object->KELVOType().empty()) return false;

    text = heldTextOf(object);
    // Held text that is empty looks the same as none, so an empty entry is read from storage on
    // each call.
    return !text.empty() || readStoredText(object, text);
}

std::string objectText(const ObjectPtr& object) {
    std::string text;
    getText(object, text);
    return std::string(TextRef(text).untilNul());
}

int findSGMLIdTextPosition(std::string_view text, std::string_view sgmlId) {
    if (sgmlId.empty()) return 0;
    for (std::size_t at = text.find(kIdMark); at != text.npos; at = text.find(kIdMark, at + 1)) {
        // Compares the whole id, so a search for "12" passes over a mark with "123" and goes on to
        // the next one.
        if (getSgmlId(text.substr(at + kIdMark.size())) == sgmlId) return static_cast<int>(at);
    }
    return 0;
}

int findSGMLIdTextPosition(const ObjectPtr& object, std::string_view sgmlId) {
    return findSGMLIdTextPosition(objectText(object), sgmlId);
}

std::string objectPreviewText(const ObjectPtr& object, int maxLength) {
    if (maxLength < 1) return {};
    std::string text;
    getText(objectTarget(object), text);

    int from = 0;
    int to = 0;
    // The place comes from the anchor itself, the text from its target. With 100 bytes of text, a
    // start of 40 leaves the last 60; a start of 100 or more lies outside, and the preview then
    // begins at the top.
    if (objectAnchorTextPosition(object, from, to) && from > 0 && from < std::ssize(text)) {
        text.erase(0, from);
    }
    return previewText(text, maxLength);
}
