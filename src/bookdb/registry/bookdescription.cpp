/*
 * Keeps a book's main range and hands the entry point ranges of its data files on to the indexes
 * that share their base name. An index can get its range in two ways: adding a later data file
 * fills the ones still unset from the first file, and a separate call widens one index by its own
 * match. The order in which data files are added therefore matters.
 */
#include "bookdb/registry/bookdescription.h"

#include <algorithm>

#include "base/files/pathutils.h"
#include "base/util/ascii.h"
#include "bookdb/meta/abbreviationtooltip.h"
#include "bookdb/meta/mediaindex.h"
#include "bookdb/update/updateinfo.h"
#include "search/fields/searchfieldlist.h"
#include "search/fields/themestats.h"
#include "storage/hierarchy/hierarchy.h"
#include "storage/index/keyedfile.h"

namespace {

// Only an extension may follow the base name: KELVO matches KELVO.BOF but not KELVO2.BOF.
bool hasBaseName(std::string_view path, std::string_view base) {
    const std::string_view name = findFileBodyStart(path);
    return ascii::startsWithIgnoringCase(name, base) &&
           (name.size() == base.size() || name[base.size()] == '.');
}

void fillUnsetRanges(std::vector<S_IndexFile>& indexes, const S_DataFile& data) {
    if (!data.givesIndexRange() || data.name.empty()) return;

    const std::string base = baseNameOf(data.name);
    for (S_IndexFile& index : indexes) {
        if (index.firstEntry != S_IndexFile::kUnsetEntry || !hasBaseName(index.name, base))
            continue;
        // The unset bounds are 2147483647 and 0, so min and max yield the data file's own range.
        index.firstEntry = std::min(index.firstEntry, data.firstEntry);
        index.lastEntry = std::max(index.lastEntry, data.lastEntry);
    }
}

}  // namespace

LexiconSingleFileDescription::LexiconSingleFileDescription()
    : searchFields(std::make_unique<SearchFieldList>()),
      themeStats(std::make_unique<ThemeStats>(searchFields.get())),
      mediaIndex(std::make_unique<MediaIndex>()) {}

// Defined here because the unique pointers need the complete types, which the header only
// declares.
LexiconSingleFileDescription::~LexiconSingleFileDescription() = default;

void LexiconSingleFileDescription::addDataFile(S_DataFile file) {
    // Done before the append, so the first file fills nothing when it is added itself.
    if (!dataFiles.empty()) fillUnsetRanges(indexFiles, dataFiles.front());
    if (mainSize == 0) {
        mainStart = file.firstEntry;
        mainSize = file.lastEntry - file.firstEntry;
    }
    dataFiles.push_back(std::move(file));
}

void LexiconSingleFileDescription::setIndexStartAndEnd(S_IndexFile& index) const {
    if (index.name.empty()) return;

    const std::string base = baseNameOf(index.name);
    const auto data = std::ranges::find_if(
        dataFiles, [&](const S_DataFile& file) { return hasBaseName(file.name, base); });
    // Only the first match counts: if it gives no range, no later file is tried.
    if (data == dataFiles.end() || !data->givesIndexRange()) return;
    index.firstEntry = std::min(index.firstEntry, data->firstEntry);
    index.lastEntry = std::max(index.lastEntry, data->lastEntry);
}
