/*
 * Turns the numbers of a media entry into the names from HgConst, by a linear search through small
 * constant tables. Pictures and moving media are named by their kind, the rest by their data type
 * alone, and sounds have a second table for their category. A number that a table lacks gives the
 * caller's fallback, which is empty unless one is passed.
 */
#include "protocol/records/mediakinds.h"

#include <span>

#include "base/hooks/databasefactory.h"
#include "objects/core/hgconst.h"

namespace {

using namespace HgConst;

struct Named {
    int number;
    std::string_view name;
};

constexpr Named kByDataType[] = {
    {96, rsTable},        {176, rsKeywordQuery}, {192, rsFulltextQuery}, {1000, rsKuriosa},
    {1001, rsCalendar},   {1002, rsQuellentext}, {kSoundMedia, rsSound}, {1006, rsTour},
    {1007, rsLiterature}, {kMapMedia, rsMap},    {1010, rsQuiz},         {kWebMedia, rsWeb},
};

constexpr Named kMovingKinds[] = {
    {1, rsInteraktivitaeten}, {2, rsAnimatedMaps},    {3, rsAnimation},   {4, rsHearMovie},
    {5, rsPanorama},          {6, rsStadtrundgaenge}, {7, rsMusicActive}, {8, rsSportActive},
    {9, rsCountryPuzzle},     {10, rsFamilyTree},     {666, rsAnima},
};

constexpr Named kPictureKinds[] = {{1, rsAktivfoto}, {2, rsThemeMap}, {3, rsHistoryMap}};

constexpr Named kSoundKinds[] = {
    {1, rsVogel}, {2, rsHymne}, {3, rsMusik}, {4, rsLesung}, {5, rsRede}, {6, rsSaeugetier},
};

std::string_view nameOf(int number, std::span<const Named> table, std::string_view otherwise = {}) {
    for (const Named& row : table) {
        if (row.number == number) return row.name;
    }
    return otherwise;
}

}  // namespace

std::string_view mediaKindOf(int dataType, int kind, const std::string& title) {
    if (dataType == kPictureMedia) return nameOf(kind, kPictureKinds, rsImage);
    if (dataType != kMovingMedia) return nameOf(dataType, kByDataType);
    // The title is asked before the kind: one that the factory recognises gives rsAnima even with
    // kind 5, which would otherwise give rsPanorama.
    if (databaseFactory()->isAnimaByTitle(title.c_str())) return rsAnima;
    return nameOf(kind, kMovingKinds, rsMovie);
}

std::string_view soundCategoryOf(int kind) {
    return nameOf(kind, kSoundKinds);
}
