#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "storage/index/keydata.h"

/// A word of a user's entry, as the full-text index has it.
struct FulltextKey {
    // Values of `type`.
    static constexpr std::uint32_t kBodyWord = 0;
    static constexpr std::uint32_t kOnlyTitleWord = 16;
    static constexpr std::uint32_t kTitleWord = 32;

    bool operator==(const FulltextKey&) const = default;

    std::string word;
    std::uint32_t type = kBodyWord;
    /// One byte.
    std::uint32_t weight = 0;
};

/// The distinct words of the body of a text in entry markup, then those of its title.
std::vector<FulltextKey> fulltextKeysOfEntry(std::string_view text);
/// The words of a bare title, all of the same weight.
std::vector<FulltextKey> fulltextKeysOfTitle(std::string_view title, std::uint32_t weight);

/// Both do nothing for a book without a full-text index.
void addFulltextKeys(const S_key_data& object, const std::vector<FulltextKey>& keys);
void removeFulltextKeys(const S_key_data& object);
