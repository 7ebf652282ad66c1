/*
 * Reads hits from a result list by number and maps media entry points, keeping an entry point that
 * has no mapping.
 */
#include "bookdb/highleveldatabase.h"
#include "bookdb/meta/mediaindex.h"
#include "search/results/resultlist.h"

int HighLevelDataBase::get_res_cnt(const C_result_list* list) {
    return list ? static_cast<int>(list->totalResultCount()) : 0;
}

HitPtr HighLevelDataBase::set_position(const C_result_list* list, int number, std::string* text) {
    // Numbers start at 1. A null list counts 0 hits, so it never gets past this line.
    if (number < 1 || number > get_res_cnt(list)) return nullptr;
    HitPtr hit = HitPtr::make();
    return list->getKeyData(*hit, number, text) == 0 ? hit : nullptr;
}

int HighLevelDataBase::findVirtualMediaEntrpt(int entryPoint) {
    const int shownAs = getMediaIndex()->findVirtualEntrpt(entryPoint);
    return shownAs == MediaIndex::kNotFound ? entryPoint : shownAs;
}
