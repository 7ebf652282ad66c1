#pragma once

#include <string_view>

#include <QString>

/// A short text in the books' encoding, without its markup, for where Qt draws it: a tab, a menu,
/// a window's title.
QString plainBookText(std::string_view markup);

/// What the user typed, from the form in which it is stored: every character in the books'
/// encoding, the markup's escapes undone and its font switches dropped. Line ends are kept.
QString typedBookText(std::string_view markup);
