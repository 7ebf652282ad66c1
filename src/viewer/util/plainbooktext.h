#pragma once

#include <string_view>

#include <QString>

#include "objects/core/objectptr.h"

/// A text in the books' encoding as a widget shows it: its markup goes as
/// `UtfUtils::normalizeUTFText` takes it off under these flags, and every character that the books'
/// encoding holds stays, as the books mean it.
QString shownBookText(std::string_view markup, unsigned flags);

/// A short text in the books' encoding, without its markup, for where Qt draws it: a tab, a menu,
/// a window's title.
QString plainBookText(std::string_view markup);

/// An entry's headword without its context, as its tab and the window's title show it.
QString plainEntryTitle(const ObjectPtr& entry);

/// What the user typed, from the form in which it is stored: every character in the books'
/// encoding, the markup's escapes undone and its font switches dropped. Line ends are kept.
QString typedBookText(std::string_view markup);
