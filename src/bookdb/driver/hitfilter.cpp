/*
 * Judges index records one by one, dropping those that must not become hits and rewriting the
 * entry point of others. With a media index, a record has to pass the visibility tests and then
 * takes the number it is shown under; without one, deleted entries are followed to where the
 * book's update moved them. Book, update and index type are read once, at construction, so a
 * filter fits only the book and index type active at that moment.
 */
#include "bookdb/driver/hitfilter.h"

#include <algorithm>
#include <string_view>

#include "base/hooks/databasefactory.h"
#include "bookdb/meta/entrypointmapper.h"
#include "bookdb/meta/mediaindex.h"
#include "bookdb/registry/lexdescription.h"
#include "bookdb/update/updateinfo.h"
#include "facade/forbiddenentrypoints.h"
#include "search/results/searchresult.h"

namespace {

/// The SGML ids of a book's supplements: its dictionary, its chronicle and its source texts.
constexpr std::string_view kLowerRelevancePrefixes[] = {"dw_", "ch_", "qt_"};

bool isSupplement(std::uint32_t entryPoint) {
    const EntryPointMapper* mapper = entryPointMapper();
    const std::string id = mapper ? mapper->sgmlIdForEntryPoint(entryPoint) : "";
    // The id must go on after its prefix: "dw_12" counts, a bare "dw_" does not. Without a mapper
    // the id is empty and nothing counts.
    return std::any_of(std::begin(kLowerRelevancePrefixes), std::end(kLowerRelevancePrefixes),
                       [&id](auto prefix) { return id.starts_with(prefix) && id != prefix; });
}

/// Where a text is after all its moves. Later ones only lead upwards, so they end.
std::uint32_t latestPlace(const UpdateInfo& updates, std::uint32_t entryPoint) {
    // The first move may lead down, but from there a step must go up. With moves from 500 to 40,
    // from 40 to 90 and from 90 to itself, the result is 90.
    std::uint32_t place = updates.getNewPhysicalEntrpt(entryPoint);
    while (place != 0 && updates.getNewPhysicalEntrpt(place) > place)
        place = updates.getNewPhysicalEntrpt(place);
    return place;
}

}  // namespace

HitFilter::HitFilter(C_LexDescription& registry, bool mediaSearch)
    : bookId_(registry.Lexicon().id),
      updates_(registry.Lexicon().updateInfo.get()),
      mediaSearch_(mediaSearch),
      isFullText_(registry.activeIndexType() & (kFulltextIndex | kAlternateFulltextIndex)) {
    if (databaseFactory()->supportQR7MXDatabaseFeatures()) media_ = registry.getMediaIndex();
}

// Needs `updates_`, which `checkIfReallyInsert` tests before it calls this.
bool HitFilter::followUpdate(S_key_data& record) const {
    if (updates_->getUpdatedInternalFlags(record.value) != kNodeDeleted) return true;
    const std::uint32_t successor = latestPlace(*updates_, record.value);
    if (successor == record.value || successor == 0) return false;
    // The text has moved without a change, so the hit stands under its old number.
    if (!updates_->isChangedEntry(successor)) return true;

    // A changed entry keeps its headwords, but the words of its text are in the update's index.
    record.value = successor;
    return !isFullText_;
}

// A media search reads `media_` here, so this may run only where there is a media index, as in
// `check`.
bool HitFilter::isShown(std::uint32_t entryPoint) const {
    const DatabaseFactory& edition = *databaseFactory();
    return edition.isEntryPointInValidRange(entryPoint) &&
           edition.isEnabledPhysicalEntrypoint(bookId_, entryPoint, 0) &&
           !ForbiddenEntrypoints::isForbiddenEntryPoint(entryPoint) &&
           !(updates_ && updates_->isEntryPointDeleted(entryPoint)) &&
           (!mediaSearch_ || media_->isValidMediaSearchResult(entryPoint));
}

bool HitFilter::check(S_key_data& record, bool isFromUpdate) const {
    if (!isShown(record.value)) return false;

    const int shownAs = media_->findVirtualEntrpt(record.value);
    if (shownAs == MediaIndex::kNotFound) {
        if (isSupplement(record.value)) record.extra |= kMediaTextBit;
    } else {
        // The tests above saw the physical number. The number that the entry is shown under can be
        // forbidden as well.
        if (ForbiddenEntrypoints::isForbiddenEntryPoint(shownAs)) return false;
        record.value = shownAs;
        if (media_->isLowerRelevanceItem(shownAs)) record.extra |= kMediaTextBit;
    }

    if (isFromUpdate && updates_) record.value = updates_->getSmallestPhysicalEntrpt(record.value);
    return true;
}
