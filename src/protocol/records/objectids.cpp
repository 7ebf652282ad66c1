// Taking ids apart and putting them together.

#include <algorithm>

#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "bookdb/highleveldatabase.h"
#include "objects/core/hgobject.h"
#include "protocol/localdatabaseprot.h"

namespace {

constexpr char kEncodedBlank = '\x01';
constexpr int kUnknownBookByte = 255;
constexpr std::string_view kIdAttributes[] = {"Name", "Src", "Dest", "Parent", "ObjectID"};

bool isNumberId(std::string_view id) {
    return ascii::startsWithIgnoringCase(id, "0x");
}

/// What makes the id in a line without blanks valid in every database.
std::string databaseSuffix(std::string_view line, std::string_view name,
                           std::string_view database) {
    // In a line without an equals sign the name is the whole line; leaving here keeps the substr
    // below from starting past its end.
    if (name == line || !std::count(std::begin(kIdAttributes), std::end(kIdAttributes), name)) {
        return {};
    }
    // "Parent=Foo" becomes "Parent=Foo @ BOOK", but "Parent=0x1a" becomes "Parent=0x1a@BOOK". A
    // name that already has its " @ " contains a blank, and globalizeObject does not pass such
    // lines here.
    if (!isNumberId(line.substr(name.size() + 1))) return " @ " + std::string(database);
    return line.find('@') == line.npos ? "@" + std::string(database) : "";
}

}  // namespace

RString LocalDatabaseProt::getDBName(const ObjectPtr& object) {
    return object ? getDBName(object->IDString()) : RString();
}

// Cuts at the separator but keeps what stands before the id: "Parent=0x1a@BOOK" becomes
// "Parent=0x1a". With `fromStart` an equals sign is part of the id. A named id ends only at " @",
// so a bare "@" inside a name stays.
RString LocalDatabaseProt::stripDBName(std::string_view id, bool fromStart) {
    const std::size_t equals = fromStart ? id.npos : id.find('=');
    const std::size_t start = equals == id.npos ? 0 : equals + 1;
    return id.substr(0, id.find(isNumberId(id.substr(start)) ? "@" : " @", start));
}

int LocalDatabaseProt::getLexId(std::string_view shortName) {
    return LocalDB ? LocalDB->GetLexId(shortName) : C_LexDescription::kNoBook;
}

int LocalDatabaseProt::getLexId(const ObjectPtr& object) {
    return object ? getLexId(getDBName(object)) : C_LexDescription::kNoBook;
}

std::uint32_t LocalDatabaseProt::getEntryPoint(const ObjectPtr& object) {
    if (!object || object->IDString().find('@') == RString::npos) return 0;
    return leadingInt(object->IDString(), 16);
}

// The key is filled even when the result is false, so check the result before using it. One byte
// holds the book, where -1 would read as 255, the number refused below.
bool LocalDatabaseProt::OID2RecordData(std::string_view id, S_key_data* key) {
    const int bookId = getLexId(getDBName(id));
    if (key) {
        key->flags = kTextData;
        key->info = static_cast<std::uint8_t>(bookId);
        key->value = ObjectID(stripDBName(id, true).tolower());
    }
    return bookId >= 0 && bookId != kUnknownBookByte;
}

void LocalDatabaseProt::globalizeObject(std::string& record, std::string_view database,
                                        bool dropParents) {
    // Built apart, because `rest` and `rawLine` are views into the record and must stay valid
    // until the loop ends.
    std::string result;
    for (std::string_view rest = record; !rest.empty();) {
        const std::string_view rawLine = rest.substr(0, rest.find('\n'));
        rest.remove_prefix(std::min(rest.size(), rawLine.size() + 1));
        const std::string line = trimLine(rawLine, false, true);
        // The first empty line ends the record, and whatever follows it is dropped. Trailing
        // blanks are already gone, so they neither hide an empty line nor count in `hasBlank`.
        if (line.empty()) break;

        const std::string_view name = std::string_view(line).substr(0, line.find('='));
        const bool hasBlank = line.find(' ') != line.npos;
        // With `dropParents`, "Parent=0x1a" goes, while "Parent=Foo @ BOOK" stays for its blanks.
        if (name == "Dummy" || (name == "Parent" && dropParents && !hasBlank)) continue;

        result += line;
        if (!hasBlank) result += databaseSuffix(line, name, database);
        result += '\n';
    }
    record = std::move(result);
}

// Decoding brings back the blanks but not the case: "Foo @ BOOK" returns as "FOO @ BOOK".
RString LocalDatabaseProt::encodeGlobalOID(std::string_view id) {
    return RString(id).toupper().subst(' ', kEncodedBlank);
}

RString LocalDatabaseProt::decodeGlobalOID(std::string_view id) {
    return RString(id).subst(kEncodedBlank, ' ');
}

RString LocalDatabaseProt::trimLine(std::string_view text, bool leading, bool trailing) {
    while (trailing && text.ends_with(' ')) {
        text.remove_suffix(1);
    }
    while (leading && text.starts_with(' ')) {
        text.remove_prefix(1);
    }
    return text;
}
