/*
 * Collects the entries that the user has bookmarked or annotated. It walks the anchors in the key
 * index of the default database, whose keys name an entry point and a book, keeps those of the
 * wanted kinds and adds their entries to the result list. Keys that cannot be read, or whose book
 * is not found, are passed over.
 */
#include "bookdb/driver/annotatedentries.h"

#include <optional>

#include "base/util/numbers.h"
#include "bookdb/driver/searchedindex.h"
#include "bookdb/registry/lexdescription.h"
#include "bookdb/update/updateinfo.h"
#include "objects/core/hit.h"
#include "search/results/resultlist.h"

namespace {

/// The id of the entry that an annotation is attached to follows this.
constexpr std::string_view kAnchorSourcePrefix = "%AS";

constexpr std::uint32_t kKindMask = 0xF0;
constexpr std::uint32_t kBookmarkKind = 0x20;
constexpr std::uint32_t kRemarkKind = 0x50;

bool openDefaultDBIdx(C_LexDescription& registry, SearchedIndex& index) {
    C_LexDescription::IndexFileIterator file;
    return registry.FindIndexFile(file, C_LexDescription::defaultDatabaseId(), kKeyIndex) &&
           index.open(C_LexDescription::getExistingFileName(file->name));
}

/// From "<entry point>@<book>".
std::optional<S_result> entryOf(const C_LexDescription& registry, std::string_view id) {
    // The number is hexadecimal and is taken off the front of the id, so that '@' comes next: 1A2B
    // gives entry point 6699.
    const auto entryPoint = takeInt(id, 16);
    if (!entryPoint || !id.starts_with('@')) return std::nullopt;
    const auto* book = registry.findBook(id.substr(1));
    if (!book) return std::nullopt;
    return S_result(kTextData, book->id, *entryPoint);
}

}  // namespace

bool searchForAllBookmarksOrAnnotations(C_LexDescription& registry, bool bookmarks,
                                        bool annotations, C_result_list& hits) {
    SearchedIndex index;
    // Returns before the list is looked at, so the result is false here even if the list already
    // holds hits.
    if ((!bookmarks && !annotations) || !openDefaultDBIdx(registry, index)) return false;
    const UpdateInfo* updates = registry.Lexicon().updateInfo.get();

    const auto addEntry = [&](const SearchedIndex::Record& record) {
        const std::uint32_t kind = record.data.flags & kKindMask;
        if (!(bookmarks && kind == kBookmarkKind) && !(annotations && kind == kRemarkKind)) return;
        auto entry = entryOf(registry, record.key.substr(kAnchorSourcePrefix.size()));
        if (!entry) return;
        // Must come before the insertion: if two entry points map to the same one, the duplicate
        // check can recognise them only afterwards.
        if (updates) entry->value = updates->getSmallestPhysicalEntrpt(entry->value);
        hits.insertIfNotDuplicate(*entry);
    };
    index.walk(
        {kAnchorSourcePrefix, SearchedIndex::KeyRange::End::AtOtherPrefix},
        [](std::string_view) { return true; }, addEntry);
    return hits.totalResultCount() > 0;
}
