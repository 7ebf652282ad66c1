// Sorting hits by a book's order file.

#include <algorithm>
#include <limits>
#include <set>

#include "base/encoding/ucsutf.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/meta/mediaindex.h"
#include "bookdb/update/updateinfo.h"
#include "facade/objects/attributes.h"
#include "facade/sorting/objectlistsorter.h"
#include "facade/sorting/sortedhits.h"
#include "protocol/localdatabaseprot.h"
#include "storage/hierarchy/hierarchy.h"

namespace {

constexpr std::int64_t kBeforeAll = -1;
constexpr std::int64_t kBehindAll = std::numeric_limits<std::int64_t>::max();

/// An entry that the order file lacks follows the last one before it that the file lists.
struct Place {
    std::int64_t rank = 0;
    /// Only of such an entry; in search form.
    std::optional<std::string> title = {};

    auto operator<=>(const Place&) const = default;
};

/// Finds the places of hits in the alphabet of the current book.
class Alphabet {
public:
    Alphabet(const AlphabeticalRanks& ranks, HighLevelDataBase& database)
        : ranks_(ranks),
          contents_(database.hierarchy()),
          update_(database.Lexicon().updateInfo.get()),
          media_(*database.getMediaIndex()) {}

    /// Empty for a hit that has none.
    std::optional<Place> placeOf(const searchResult& hit) const {
        if (bookid::isUserBook(hit.lexId)) return placeOfUserEntry(hit);
        if (update_ && update_->isNewEntry(hit.entryPoint)) return placeOfNewEntry(hit.entryPoint);

        const std::optional<std::uint32_t> rank = ranks_.rankOf(physical(original(hit.entryPoint)));
        return rank ? std::optional(Place{*rank}) : std::nullopt;
    }

private:
    std::optional<Place> placeOfUserEntry(const searchResult& hit) const {
        const ObjectPtr entry(HitPtr::make(keyOf(hit)));
        if (!entry) return std::nullopt;

        const std::string title = C_UCS_UTF::NormUTFWord(objectTitle(entry), kNormIndexKey);
        const HierarchyNode next =
            contents_ ? contents_->findDocumentNode(title, {}, C_KelvoBaseHierarchy::kMainSection)
                      : HierarchyNode();
        return Place{next ? rankBefore(contents_->getVirtualEntrpt(next)) : kBehindAll, title};
    }

    /// New entries in a row keep their order, since each goes by the title of the one before it.
    std::optional<Place> placeOfNewEntry(std::uint32_t entryPoint) const {
        if (!contents_) return std::nullopt;
        const std::string title = contents_->getTitle(nodeBefore(entryPoint)).value_or("");
        return Place{rankBefore(entryPoint), C_UCS_UTF::NormUTFWord(title, kNormIndexKey)};
    }

    std::int64_t rankBefore(std::uint32_t entryPoint) const {
        // The node before the first is that node again.
        std::set<std::uint32_t> passed = {entryPoint};
        while (const HierarchyNode node = nodeBefore(entryPoint)) {
            entryPoint = contents_->getVirtualEntrpt(node);
            if (!passed.insert(entryPoint).second) break;
            if (const auto rank = ranks_.rankOf(original(entryPoint))) return *rank;
        }
        return kBeforeAll;
    }

    HierarchyNode nodeBefore(std::uint32_t entryPoint) const {
        return contents_->findDocumentNode(entryPoint, C_KelvoBaseHierarchy::kPrevious);
    }

    /// As the book was published; a changed entry is found at its new text.
    std::uint32_t original(std::uint32_t entryPoint) const {
        if (!update_) return entryPoint;
        return update_->getOriginalVirtualEntrpt(update_->getSmallestPhysicalEntrpt(entryPoint));
    }

    std::uint32_t physical(std::uint32_t entryPoint) const {
        const int found = media_.findPhyiscalEntrpt(static_cast<int>(entryPoint));
        return found == MediaIndex::kNotFound ? entryPoint : static_cast<std::uint32_t>(found);
    }

    const AlphabeticalRanks& ranks_;
    const C_KelvoBaseHierarchy* contents_;
    const UpdateInfo* update_;
    const MediaIndex& media_;
};

}  // namespace

ObjectList ObjectListSorter::createAlphabeticallySortedObjectList(QueryObject& query) {
    std::vector<searchResult> hits = hitsToSort(query, QueryObject::kAlphabeticalOrder, this);
    if (hits.empty() || !LocalDatabaseProt::PositionToLexicon(bookName_)) return {};
    const Alphabet alphabet(ranks_, *LocalDatabaseProt::LocalDB);

    using PlacedHit = std::pair<Place, searchResult>;
    std::vector<PlacedHit> placed;
    for (const searchResult& hit : hits) {
        if (auto place = alphabet.placeOf(hit)) placed.emplace_back(std::move(*place), hit);
    }
    std::ranges::stable_sort(placed, {}, &PlacedHit::first);

    hits.resize(placed.size());
    std::ranges::transform(placed, hits.begin(), &PlacedHit::second);
    return objectsOfHits(hits);
}
