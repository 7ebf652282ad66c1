// Grouping hits by their themes.

#include <algorithm>

#include "base/util/ascii.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/meta/entrymetainfos.h"
#include "bookdb/meta/entrypointmapper.h"
#include "bookdb/meta/mediaindex.h"
#include "bookdb/update/updateinfo.h"
#include "config/settings/profile.h"
#include "facade/sorting/objectlistsorter.h"
#include "facade/sorting/sortedhits.h"
#include "protocol/localdatabaseprot.h"
#include "search/results/resultlist.h"
#include "storage/tables/animaidsdb.h"

namespace {

constexpr int kNoTheme = EntryThemeInfo::kNoTheme;
constexpr int kBooksWithThemes[] = {200, bookid::kLargeMediaBook};

// Fills the info from the entry meta information. False means that there is no record for the
// entry, and `getThemeInfo` then turns to the book's update instead.
bool readMetaInfo(int entryPoint, const MediaIndex& media, EntryThemeInfo& info) {
    EntryMetaInfos* meta = entryMetaInfos();
    const EntryPointMapper* mapper = entryPointMapper();
    if (!meta || !mapper) return false;
    const std::string id = mapper->sgmlIdForEntryPoint(entryPoint);
    if (!meta->metaInfoPresent(id)) return false;

    // Combined by "or", so that a media entry recognised by its virtual entry point stays one.
    info.isMediaEntry |= media.physicalBounds().holds(entryPoint) ||
                         AnimaIdsDB::isMediaEntryByEntryPoint(entryPoint);
    if (int theme = kNoTheme; meta->getFirstTheme(id, theme))
        info.theme = EntryThemeInfo::validTheme(theme);
    info.isPerson = meta->isPerson(id);
    info.hasMedia = meta->hasMedia(id);
    // Whatever is neither a person nor has media counts as a subject article.
    info.isSubjectArticle = !info.isPerson && !info.hasMedia;
    return true;
}

// Overwrites the theme and three of the type flags, but leaves `isMediaEntry` as the caller found
// it.
void readUpdateInfo(int entryPoint, const UpdateInfo* update, EntryThemeInfo& info) {
    if (!update || !update->additionalInfosPresent(entryPoint)) return;
    info.theme = EntryThemeInfo::validTheme(update->getTheme(entryPoint));
    info.isPerson = update->getIsPerson(entryPoint);
    info.hasMedia = update->getHasMedia(entryPoint);
    info.isSubjectArticle = update->getIsSachartikel(entryPoint);
}

struct ThemedHit {
    searchResult hit;
    EntryThemeInfo info;
};

std::vector<ThemedHit> groupedByTheme(const std::vector<searchResult>& hits) {
    std::vector<ThemedHit> themed;
    for (const searchResult& hit : hits) {
        EntryThemeInfo info;
        // The answer is ignored on purpose of completeness: a hit that the media index does not
        // know stays in the list, without a theme.
        ObjectListSorter::getThemeInfo(keyOf(hit), info);
        info.relevance = C_result_list::integerRelevance(
            C_result_list::getNormalizedRelevanceValue(hit.relevance));
        themed.push_back({hit, info});
    }
    // Hits without a theme carry the highest number and come last. Themes 7, 99, 3, 7 become 3, 7,
    // 7, 99, with the two sevens in the order found.
    std::ranges::stable_sort(themed, {}, [](const ThemedHit& each) { return each.info.theme; });
    return themed;
}

// Hits must arrive grouped by theme, since the start is noted only at a theme's first hit. For
// themes 3, 3, 7 the starts are 0 and 2, the counts 2 and 1.
void append(ThemeSortInfo& themes, const EntryThemeInfo& hit) {
    if (themes.counts[hit.theme]++ == 0) themes.starts[hit.theme] = std::ssize(themes.hits);
    // The sum for hits without a theme stays 0, so that they cannot raise the maximum from which
    // `displayOrder` takes its threshold.
    if (hit.theme != kNoTheme) themes.sums[hit.theme] += hit.relevance;
    themes.hits.push_back(hit);
}

/// The relevant themes of the current book, the others, and those without a title. Within each
/// group the titles run from Z to A.
std::vector<int> displayOrder(const ThemeSortInfo& themes, int relevanceLimit) {
    enum class Group { Relevant, Other, Untitled };
    struct Key {
        Group group;
        std::string title;
        int theme;
    };

    // With a highest sum of 250 and a limit of 90 the threshold is 225: a theme with 225 is
    // relevant, one with 224 is not. The product is formed in 64 bits, so that it cannot overflow
    // before the division.
    const std::int64_t threshold =
        std::int64_t{std::ranges::max(themes.sums)} * relevanceLimit / 100;
    std::vector<Key> keys;
    for (int theme = 0; theme < ThemeSortInfo::kThemes; ++theme) {
        if (themes.counts[theme] == 0) continue;
        const std::string title = ascii::lowered(LocalDatabaseProt::getThemeTitle(theme));
        const Group rated = themes.sums[theme] >= threshold ? Group::Relevant : Group::Other;
        // A missing title outweighs the rating, however relevant the theme is.
        keys.push_back({title.empty() ? Group::Untitled : rated, title, theme});
    }
    // The groups sort by the order of their enumerators. Themes with equal titles stay in
    // ascending number, as they were gathered.
    std::ranges::stable_sort(keys, [](const Key& a, const Key& b) {
        return a.group != b.group ? a.group < b.group : a.title > b.title;
    });

    std::vector<int> order;
    for (const Key& key : keys)
        order.push_back(key.theme);
    return order;
}

}  // namespace

bool ObjectListSorter::getThemeInfo(const S_key_data& hit, EntryThemeInfo& info) {
    // Clears what an earlier call left behind, except the relevance, which belongs to the caller.
    info = {.relevance = info.relevance};
    const int bookId = static_cast<int>(hit.info);
    HighLevelDataBase* database = LocalDatabaseProt::LocalDB;
    if (std::ranges::count(kBooksWithThemes, bookId) == 0) return true;
    if (!database || !database->PositionToLexicon(bookId)) return true;

    const MediaIndex& media = *database->getMediaIndex();
    const int shown = static_cast<int>(hit.value);
    info.isMediaEntry = media.virtualBounds().holds(shown);
    // The bounds above are tested with the virtual entry point, while the meta information is
    // looked up by the physical one. For entries that are not media the two are taken as equal.
    const int stored = info.isMediaEntry ? media.findPhyiscalEntrpt(shown) : shown;
    if (stored == MediaIndex::kNotFound) return false;

    if (!readMetaInfo(stored, media, info)) {
        readUpdateInfo(stored, database->Lexicon().updateInfo.get(), info);
    }
    // A media entry without a theme takes its category as one, looked up by the physical entry
    // point first and then by the virtual one.
    if (info.isMediaEntry && info.theme == kNoTheme) {
        const int category = media.getCategorie(stored);
        info.theme = EntryThemeInfo::validTheme(
            category != MediaIndex::kNotFound ? category : media.getCategorie(shown));
    }
    return true;
}

ObjectList ObjectListSorter::createThematicallySortedObjectList(QueryObject& query) {
    const std::vector<searchResult> found = hitsToSort(query, QueryObject::kThematicOrder, this);
    // Replaced even when nothing was found, so that no outcome of an earlier query remains.
    themeSortInfo_ = std::make_unique<ThemeSortInfo>();

    std::vector<searchResult> hits;
    // Both lists grow in the same loop, so that a hit and its info share one index; the theme view
    // relies on this.
    for (const ThemedHit& themed : groupedByTheme(found)) {
        hits.push_back(themed.hit);
        append(*themeSortInfo_, themed.info);
    }

    // Reading the themes has moved the cursor to the books of the hits. The titles that
    // `displayOrder` reads come from the current book, so the cursor has to return first.
    LocalDatabaseProt::PositionToLexicon(bookName_);
    // The previous limit serves as the default, so it stays in force when the setting is absent.
    relevanceLimit_ = getProfileInt("Settings", "RelevanceLimit", relevanceLimit_);
    themeSortInfo_->order = displayOrder(*themeSortInfo_, relevanceLimit_);

    // The infos already hold the relevances in percent, so levelling the hits loses nothing that
    // the theme view needs.
    resetRelevances(hits);
    return objectsOfHits(hits);
}
