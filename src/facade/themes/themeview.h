#pragma once

#include <memory>
#include <string_view>

#include "objects/core/objectlist.h"

class C_result_list;
class COptionsSearch;
struct ThemeFilterOptions;
struct ThemeSortInfo;

/// The hits of a thematically sorted query as one flat list: for each visible theme a folder, then
/// its hits. A long folder is cut short behind a "more" line until it is opened with
/// `QueryObject::toggleThemeFolderShowAll`. Empty for any other object; no filter shows everything.
ObjectList getFilteredThemesResult(const ObjectPtr& query, const ThemeFilterOptions* filter);

/// How many of a theme's hits the filter lets through.
int countVisibleHits(const ThemeSortInfo& themes, int theme, const ThemeFilterOptions& filter);

/// Whether the object is a folder or a "more" line of that view.
bool objectIsThemeFolder(const ObjectPtr& object);
bool objectCanToggleThemeFolder(const ObjectPtr& object);
/// The theme of either; -1 for any other object.
int objectThemeFolder(const ObjectPtr& object);

/// The hits of a search for a typed text; null when there are none.
std::shared_ptr<C_result_list> getResultListOfQuery(std::string_view text,
                                                    const COptionsSearch& options);
