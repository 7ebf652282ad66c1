#pragma once

#include <string>
#include <string_view>

class ObjectPtr;
class ThemeStats;
struct EntryThemeInfo;

// The themes of single objects and of the current book. 99 stands for none.

/// False for a handle without a hit, and when the default book has no thematic sorter.
bool objectThemeInfo(const ObjectPtr& object, EntryThemeInfo& info);
int getValidTheme(const EntryThemeInfo& info);
int objectTheme(const ObjectPtr& object);

/// From the entry meta information.
int objectFirstTheme(const ObjectPtr& object);
int objectFirstTheme(std::string_view id);

/// Latin-1; empty when the theme has none.
std::string getThemeTitle(int theme);
/// Null while there is no book database.
ThemeStats* getCurrentThemeStats();
/// Counts one visit.
void insertThemeStatisticItem(int theme);
