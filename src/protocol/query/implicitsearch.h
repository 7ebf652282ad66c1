#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/options/optionssearch.h"

/// What takes the place of the alphabetical list when the typed text is too long for it: searches
/// that are tried in turn until one finds something.
struct ImplicitSearch {
    /// Whether the user has switched on any of these searches.
    static bool isEnabled();

    /// Empty when the list is to be shown.
    static std::optional<ImplicitSearch> replacing(std::string_view typed,
                                                   const COptionsSearch& options);

    std::string query;
    /// Headwords, full text and words that sound alike, as far as each is switched on.
    std::vector<COptionsSearch> stages;
};
