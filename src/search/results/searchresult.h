#pragma once

#include <cstdint>
#include <tuple>

// The bits of `searchResult::keyFlags` that tell in what kind of key a hit was found. A hit with
// none of them lies in the entry's text.
constexpr std::int32_t kKeySecondaryBit = 0x08;
constexpr std::int32_t kKeyHeading = 0x10;
constexpr std::int32_t kKeyMultipleHeading = 0x20;  ///< A heading of several words.
constexpr std::int32_t kKeySecondary = kKeyHeading | kKeySecondaryBit;
constexpr std::int32_t kKeyMultipleSecondary = kKeyMultipleHeading | kKeySecondaryBit;

// Whole values of `searchResult::keyFlags`.
constexpr std::int32_t kKeyDeleted = 1;
constexpr std::int32_t kKeyWordHit = -1;  ///< An occurrence that ranking has set aside.

/// In `searchResult::matchType`: the key began with '!', so the hit counts like one in a heading.
constexpr std::uint32_t kMatchFieldTerm = 0x100;

/// In `searchResult::wordNumber`: the hit lies in the text of a picture, sound or film.
constexpr std::uint32_t kMediaTextBit = 0x80000000;

/// One occurrence of a query term or, once a list has been condensed, one entry.
struct searchResult {
    /// The number of the query term that was found, from 1.
    std::uint32_t argumentNumber = 0;
    /// 0 for an exact match; 1, 2, 4 and 8 are ever looser forms of the word.
    std::uint32_t matchType = 0;
    std::uint32_t entryPoint = 0;
    /// The place in the entry, from 1; 0 when the index keeps none.
    std::uint32_t wordNumber = 0;
    /// How many occurrences the record stands for.
    std::uint32_t hitCount = 1;
    float relevance = 0;
    std::int32_t keyFlags = 0;
    /// The book.
    std::int32_t lexId = 0;
    /// In a heading or secondary key of several words, their number.
    std::uint32_t keyExtra = 0;

    /// Whether all bits of `kind` are set. Every secondary key is thus a heading as well.
    bool hasKeyFlags(std::int32_t kind) const { return (keyFlags & kind) == kind; }
    std::uint32_t wordPosition() const { return wordNumber & ~kMediaTextBit; }

    bool operator==(const searchResult&) const = default;
};

inline bool isDeleted(const searchResult& hit) {
    return hit.keyFlags == kKeyDeleted;
}

inline bool isSameEntry(const searchResult& a, const searchResult& b) {
    return a.entryPoint == b.entryPoint && a.lexId == b.lexId;
}

// The orders of hits. They are objects so that sorting can inline them.

/// By book, then entry.
inline constexpr auto compareEntryPoint = [](const searchResult& a, const searchResult& b) {
    return std::tie(a.lexId, a.entryPoint) < std::tie(b.lexId, b.entryPoint);
};

/// Entry order: by book, then entry, then word.
inline constexpr auto compareEntryPointAndWordNumber = [](const searchResult& a,
                                                          const searchResult& b) {
    return std::tie(a.lexId, a.entryPoint, a.wordNumber) <
           std::tie(b.lexId, b.entryPoint, b.wordNumber);
};

/// By term, then word.
inline constexpr auto compareArguments = [](const searchResult& a, const searchResult& b) {
    return std::tie(a.argumentNumber, a.wordNumber) < std::tie(b.argumentNumber, b.wordNumber);
};

/// The most relevant first, and among equals the one with more occurrences.
inline constexpr auto compareRelevances = [](const searchResult& a, const searchResult& b) {
    return a.relevance > b.relevance || (a.relevance == b.relevance && a.hitCount > b.hitCount);
};
