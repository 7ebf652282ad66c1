#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "base/encoding/ucsutf.h"

/// Folds a whole word to its search form, as `C_UCS_UTF::NormWord` describes.
///
/// Most characters of a title take one byte, and the folding of such a byte depends only on the
/// flags, the code page and the stop characters. For each of these configurations a table of the
/// 256 single-byte characters is made once; the characters of more bytes go through the rules one
/// by one. Safe to use from several threads at once.
struct WordFolder {
    /// No character folds to more bytes than this.
    static constexpr std::size_t kGrowth = 2;

    int flags;
    E_CharType type;
    bool cp1251 = false;
    std::string_view stops = {};
    /// What a byte that begins no character takes with it.
    int undefinedLength = 5;

    /// Writes as much of the search form as fits, and returns its length.
    std::size_t foldInto(std::string_view word, std::span<char> area) const;

    /// The same without the table: every character through the rules.
    std::size_t foldEachCharacter(std::string_view word, std::span<char> area) const;

    std::string fold(std::string_view word) const;
};
