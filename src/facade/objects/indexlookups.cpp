// Finding entries by the keys of an index file.

#include <algorithm>

#include "base/hooks/databasefactory.h"
#include "base/strings/printf.h"
#include "base/strings/stdstringutils.h"
#include "bookdb/highleveldatabase.h"
#include "facade/objects/lookups.h"
#include "protocol/localdatabaseprot.h"
#include "storage/index/keyedfile.h"

namespace {

// The entry point that getObject falls back on when it is called with kFirstOrBookRoot.
constexpr std::uint32_t kBookRoot = 1;

/// Empty when the book has none.
std::string fullTextIndexOf(std::string_view bookName, bool ofUpdate) {
    const HighLevelDataBase* database = LocalDatabaseProt::LocalDB;
    const auto* book = database ? database->findBook(bookName) : nullptr;
    if (!book) return {};

    for (const S_IndexFile& index : book->indexFiles) {
        if (index.type != kFulltextIndex) continue;
        // Without ofUpdate the first full-text index in the book's list is taken, whatever its
        // name; with it, the name must contain "_UPD.FI" in either case.
        if (!ofUpdate || findCaseInsensitive(index.name, "_UPD.FI") != std::string::npos) {
            return C_LexDescription::getExistingFileName(index.name);
        }
    }
    return {};
}

bool open(keyed_file& index, const std::string& path) {
    return !path.empty() && index.openForRead(path) == 0;
}

bool find(keyed_file& index, std::string_view key) {
    // A return value of 0 is not enough; the file must also stand on a record before its key or
    // value is read.
    return index.find(key, SEARCH_EQUAL) == 0 && index.actState == keyed_file::kPositioned;
}

// Moves on from the current record, so a successful find has to come first.
bool step(keyed_file& index) {
    return index.get(true, SEARCH_NEXT) == 0 && index.actState == keyed_file::kPositioned;
}

}  // namespace

ObjectPtr getObject(std::string_view book, std::string_view key, int position, bool inUpdate) {
    keyed_file index;
    if (!open(index, fullTextIndexOf(book, inUpdate)) || !find(index, key)) {
        // The fallback covers a missing index as well as a missing key; any other position gives
        // the empty handle.
        return position == kFirstOrBookRoot ? getObjFromID(kBookRoot, book) : ObjectPtr();
    }
    for (; position > 0; --position) {
        // A position of 2 steps twice past the hit. The records passed need only begin with the
        // key, and the first that does not ends the search with nothing.
        if (!step(index) || !index.key().starts_with(key)) return {};
    }
    return getObjFromID(index.actKeyData->value, book);
}

ObjectPtr getIntroductionObject(std::string_view book) {
    // With kFirstOrBookRoot, a book without this key still opens at its root entry.
    return databaseFactory()->isChinaZMD() ? getObject(book, "!ID;q4_11402800", 0, false)
                                           : getObject(book, "!VORWORT;", kFirstOrBookRoot, false);
}

std::optional<std::uint32_t> findValueInDatabaseIndex(const std::string& path,
                                                      std::string_view key) {
    keyed_file index;
    if (key.empty() || !open(index, path) || !find(index, key)) return std::nullopt;
    return index.actKeyData->value;
}

std::optional<std::uint32_t> findValueInDatabaseIndex(const std::string& path, int key) {
    // The key is the number as eight upper-case hexadecimal digits with leading zeros, so 255 is
    // looked up as "000000FF".
    return findValueInDatabaseIndex(path, formatted("%08X", key));
}

int findValuesInDatabaseIndex(const std::string& path, std::string_view key,
                              std::vector<int>& entryPoints) {
    keyed_file index;
    if (key.empty() || !open(index, path)) return 0;

    if (find(index, key)) {
        entryPoints.push_back(static_cast<int>(index.actKeyData->value));
        // Ends at the first record with a different key, so records with equal keys have to stand
        // next to each other.
        while (step(index) && index.key() == key) {
            const int entryPoint = static_cast<int>(index.actKeyData->value);
            // A value that repeats under the key is added once: 7, 7, 9 put into an empty list
            // leave 7, 9 and return 2.
            if (std::ranges::count(entryPoints, entryPoint) == 0) entryPoints.push_back(entryPoint);
        }
    }
    // Counts the whole list, including what the caller had put into it before.
    return static_cast<int>(entryPoints.size());
}
