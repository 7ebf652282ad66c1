/*
 * Writes and splits the lines of the collections' files, and defines the document line that the
 * history and the folders share. Fields are written as they are, so a separator belongs at most in
 * the last one and a line feed in none.
 */
#include "objects/stored/storedlines.h"

#include "objects/core/hgconst.h"
#include "objects/stored/externcollection.h"

namespace {

constexpr char kSeparator = '\x96';
constexpr char kDocumentLine = 'D';

}  // namespace

void appendLine(std::string& file, char kind, std::initializer_list<std::string_view> fields) {
    char lead = kind;
    for (const std::string_view field : fields) {
        // The kind leads the first field and the separator each later one: kind D with the fields
        // 12 and Liver gives D12, the separator, Liver.
        file += std::exchange(lead, kSeparator);
        file += field;
    }
    file += '\n';
}

std::optional<std::pair<std::string_view, std::string_view>> splitField(std::string_view text) {
    const std::size_t separator = text.find(kSeparator);
    if (separator == text.npos) return {};
    return std::pair(text.substr(0, separator), text.substr(separator + 1));
}

bool isEntryDocument(const ObjectPtr& object) {
    return object && !object->isCollection() && object->Type() == HgConst::rsDocument;
}

bool appendDocumentLine(std::string& file, const ObjectPtr& object) {
    if (!isEntryDocument(object)) return false;
    const RString title = object->Title();
    appendLine(file, kDocumentLine, {object->IDString(), title});
    return true;
}

ObjectPtr loadDocumentLine(ExternCollection& collection, std::string_view line) {
    if (!line.starts_with(kDocumentLine)) return {};
    const auto fields = splitField(line.substr(1));
    if (!fields) return {};
    const auto [id, title] = *fields;
    // Appending at the end keeps the order of the file, so its first document becomes the head.
    return collection.addReference(id, true, title, ExternCollection::kNoPosition);
}
