#pragma once

#include <string_view>

#include <QString>

/// A short text in the books' encoding, without its markup, for where Qt draws it: a tab, a menu,
/// a window's title.
QString plainBookText(std::string_view markup);
