/*
 * Answers questions about the theme of a single object and passes title and statistics requests on
 * to the book database. An object's theme comes either from its hit, through the same lookup that
 * the thematic sort uses, or straight from the entry meta information. Whatever cannot be
 * determined ends as the number for no theme.
 */
#include "facade/themes/objectthemes.h"

#include "base/hooks/databasefactory.h"
#include "base/util/numbers.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/meta/entrymetainfos.h"
#include "bookdb/meta/entrypointmapper.h"
#include "facade/sorting/objectlistsorter.h"
#include "protocol/localdatabaseprot.h"
#include "search/fields/themestats.h"

namespace {

constexpr int kNoTheme = EntryThemeInfo::kNoTheme;

int firstThemeOf(const EntryMetaInfos::Entry& entry) {
    int theme = kNoTheme;
    return entryMetaInfos() && entryMetaInfos()->getFirstTheme(entry, theme) ? theme : kNoTheme;
}

}  // namespace

bool objectThemeInfo(const ObjectPtr& object, EntryThemeInfo& info) {
    const S_result* hit = object.getSearchResult();
    // The sorter only serves as a test that the default book can be sorted by theme. When this or
    // the hit is missing, `info` is left untouched.
    return hit && LocalDatabaseProt::themeListSorter(DatabaseFactory::defaultDBName()) &&
           ObjectListSorter::getThemeInfo(*hit, info);
}

int getValidTheme(const EntryThemeInfo& info) {
    return EntryThemeInfo::validTheme(info.theme);
}

int objectTheme(const ObjectPtr& object) {
    EntryThemeInfo info;
    return objectThemeInfo(object, info) ? getValidTheme(info) : kNoTheme;
}

int objectFirstTheme(const ObjectPtr& object) {
    return object ? firstThemeOf(object) : kNoTheme;
}

int objectFirstTheme(std::string_view id) {
    const EntryPointMapper* mapper = entryPointMapper();
    // Only hexadecimal ids are accepted; any other text means no theme.
    if (!mapper || !id.starts_with("0x")) return kNoTheme;
    const std::string sgmlId = mapper->sgmlIdForEntryPoint(leadingInt(id, 16));
    return sgmlId.empty() ? kNoTheme : firstThemeOf(sgmlId);
}

std::string getThemeTitle(int theme) {
    return LocalDatabaseProt::getThemeTitle(theme);
}

ThemeStats* getCurrentThemeStats() {
    HighLevelDataBase* database = LocalDatabaseProt::LocalDB;
    return database ? database->Lexicon().themeStats.get() : nullptr;
}

void insertThemeStatisticItem(int theme) {
    if (LocalDatabaseProt::LocalDB) LocalDatabaseProt::LocalDB->insertThemeStatisticItem(theme);
}
