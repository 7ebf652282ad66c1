/*
 * Finds the sheets that show a place and picks one of them. A sheet counts as a hit when its
 * ranges cover the place and the projected pixel falls on the drawn part. GetBestFit groups the
 * covering sheets by level, orders the levels by the wanted zoom and takes the first level with a
 * hit, while GetAllHits and GetBestHit count hits by slot. The level of a secondary sheet doubles
 * as its link to the geographic one, so the lookups between the two work with complements.
 */
#include "bookdb/atlas/sheetlist.h"

#include <algorithm>
#include <map>

namespace {

constexpr int kNoSheet = -1;

/// The slots of the sheets that cover a place, by level.
using Candidates = std::map<int, std::vector<int>>;

// Only the upper side is handled, as covers() tries 360 more by itself: 300 becomes -60.
double reduced(double longitude) {
    return longitude > 180 ? longitude - 360 : longitude;
}

int lastSecondaryHit(const CUMapObList& list, double longitude, double latitude) {
    const auto hits = list.GetAllHits(longitude, latitude, true);
    // For the hits 0 1 1 0 the search from the back stops at slot 2. Without a hit it runs to
    // rend(), and 0 - 1 gives kNoSheet.
    return static_cast<int>(hits.rend() - std::find(hits.rbegin(), hits.rend(), 1)) - 1;
}

Candidates candidatesFor(const CUMapObList& list, int firstSlot, double longitude,
                         double latitude) {
    Candidates candidates;
    for (int slot = firstSlot; slot < list.count; ++slot) {
        const CUMapObj* sheet = list.sheet(slot);
        if (sheet && sheet->covers(longitude, latitude))
            candidates[sheet->data().level].push_back(slot);
    }
    return candidates;
}

/// The candidates' levels that are worth trying, in that order.
std::vector<int> levelsToTry(ZoomType zoom, int currentLevel, const Candidates& candidates) {
    constexpr int kLevelOfZoom5 = 5;
    const auto wanted = [&](int level) {
        switch (zoom) {
            case kZoomIn: return level > currentLevel;
            case kZoomOut: return level < currentLevel;
            case kZoomSame: return level == currentLevel;
            case kZoomFinest:
            case kZoomFinestAgain: return true;
            case kZoomFromLevel5: return level <= kLevelOfZoom5;
        }
        return level <= 0;
    };

    std::vector<int> levels;
    for (const auto& [level, slots] : candidates) {
        if (wanted(level)) levels.push_back(level);
    }
    // The map yields its levels upwards, which suits zooming in, where the nearest finer level
    // comes first. With levels 0, 2 and 5 and level 2 on display, zooming in tries 5, zooming out
    // 0, and the finest zoom 5, 2, 0.
    if (zoom != kZoomIn) std::reverse(levels.begin(), levels.end());
    return levels;
}

int farthestFromTheEdges(const CUMapObList& list, const std::vector<int>& slots, double longitude,
                         double latitude) {
    int best = kNoSheet;
    int bestMargin = 0;
    for (const int slot : slots) {
        const CUMapObj& sheet = *list.sheet(slot);
        const auto pixel = sheet.drawnPixel(longitude, latitude);
        if (!pixel) continue;

        // The distance to the nearest edge of the picture, not of the drawn polygon. It is never
        // negative, since drawnPixel gives only pixels in the picture.
        const int margin = std::min(
            {pixel->x, pixel->y, sheet.data().width - pixel->x, sheet.data().height - pixel->y});
        // Equal margins pass, so a tie goes to the later slot.
        if (margin < bestMargin) continue;
        best = slot;
        bestMargin = margin;
    }
    return best;
}

}  // namespace

const CUMapObj* CUMapObList::sheet(int slot) const {
    // This is the only upper bound tested, so count must not exceed kSlots.
    return slot >= 0 && slot < count ? maps[slot].get() : nullptr;
}

int CUMapObList::GetGeoMapID(int slot) const {
    if (!sheet(slot)) return kNoSheet;
    const proj_data& data = sheet(slot)->data();
    if (!data.isSecondary()) return slot;
    // A level of -4 names slot 3, as ~-4 is 3. That slot may be empty, hence the test.
    return sheet(~data.level) ? ~data.level : kNoSheet;
}

int CUMapObList::GetWXYZMapID(int slot) const {
    if (!sheet(slot) || sheet(slot)->data().level == 0) return kNoSheet;
    if (sheet(slot)->data().isSecondary()) return slot;

    // Runs from the back, so the last of several secondary sheets bound to this slot wins.
    for (int other = count - 1; other >= 0; --other) {
        if (sheet(other) && sheet(other)->data().level == ~slot) return other;
    }
    return kNoSheet;
}

std::vector<std::uint8_t> CUMapObList::GetAllHits(double longitude, double latitude,
                                                  bool secondary) const {
    longitude = reduced(longitude);
    std::vector<std::uint8_t> hits(count);
    if (count > 0) hits[0] = !secondary;
    for (int slot = 1; slot < count; ++slot) {
        const CUMapObj* map = sheet(slot);
        // The ranges are tested as well, because a projection can put a place from far outside
        // them on a pixel of the picture.
        hits[slot] = map && map->data().isSecondary() == secondary &&
                     map->covers(longitude, latitude) && map->drawnPixel(longitude, latitude);
    }
    return hits;
}

std::vector<std::uint8_t> CUMapObList::GetAllHits(std::span<const double> longitudes,
                                                  std::span<const double> latitudes,
                                                  bool secondary) const {
    std::vector<std::uint8_t> sums(count);
    for (std::size_t place = 0; place < std::min(longitudes.size(), latitudes.size()); ++place) {
        const auto hits = GetAllHits(longitudes[place], latitudes[place], secondary);
        for (int slot = 0; slot < count; ++slot) {
            // Stops at 255, where one more would wrap the byte to 0.
            if (sums[slot] < UINT8_MAX) sums[slot] += hits[slot];
        }
    }
    return sums;
}

int CUMapObList::GetBestHit(std::span<const double> longitudes, std::span<const double> latitudes,
                            bool secondary) const {
    const auto sums = GetAllHits(longitudes, latitudes, secondary);
    if (sums.empty()) return 0;
    // Searching backwards lets the last slot win among equals: the sums 3 1 3 give slot 2. This
    // holds for sums of 0 too.
    return static_cast<int>(sums.rend() - std::max_element(sums.rbegin(), sums.rend())) - 1;
}

int CUMapObList::GetBestFit(ZoomType zoom, double longitude, double latitude) const {
    if (!sheet(current)) return kNoSheet;
    const proj_data& shown = sheet(current)->data();

    // When the sheet on display is secondary or has a secondary partner, the same zoom first looks
    // among such pairs: it takes the last secondary sheet that shows the place, or the geographic
    // sheet of that one if a geographic sheet is on display. Without a hit the levels decide.
    if (zoom == kZoomSame && GetWXYZMapID(current) != kNoSheet) {
        const int hit = lastSecondaryHit(*this, longitude, latitude);
        if (hit != kNoSheet) return shown.isSecondary() ? hit : GetGeoMapID(hit);
    }

    longitude = reduced(longitude);
    const Candidates candidates =
        candidatesFor(*this, zoom == kZoomIn ? 1 : 0, longitude, latitude);
    for (const int level : levelsToTry(zoom, shown.level, candidates)) {
        const int best = farthestFromTheEdges(*this, candidates.at(level), longitude, latitude);
        if (best != kNoSheet) return best;
    }
    return kNoSheet;
}
