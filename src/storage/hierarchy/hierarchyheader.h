#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The front of a hierarchy file (docs/formats/hierarchy.md).
struct HierarchyHeader {
    /// Its terminating NUL is stored too.
    static constexpr char kMagic[] = "compressed Kelvo Hierarchy";
    static constexpr std::size_t kStopCharactersSize = 10;
    /// No header is longer, with its root title.
    static constexpr std::size_t kMaxSize = sizeof kMagic + 1 + 38 + 255;

    // The versions that brought something new.
    static constexpr int kSortedVersion = 3;  ///< Block lengths, and bounds to search by.
    static constexpr int kFlagsVersion = 4;
    static constexpr int kAdditionLimitVersion = 5;
    static constexpr int kWideNodeVersion = 6;

    // The stored flags.
    static constexpr std::uint32_t kFirstSectionBit = 1;
    static constexpr std::uint32_t kNoBlankSplitBit = 2;
    static constexpr std::uint32_t kTesmar3Bit = 4;
    static constexpr int kStartSectionShift = 3;
    static constexpr std::uint32_t kStartSectionMask = 31;

    /// Empty when the bytes are not those of a hierarchy file, or are cut short.
    static std::optional<HierarchyHeader> parse(std::string_view bytes);

    int version = 0;
    bool hasFirstSection = true;
    bool splitsAtBlank = true;
    bool isTesmar3 = false;
    int startSection = 0;
    std::string stopCharacters = ",/";
    std::uint32_t additionLimit = 0;
    int depth = 0;
    int maxChildCount = 0;
    int maxTitleLength = 0;
    std::uint8_t rootChildCount = 0;
    std::uint32_t rootChildrenOffset = 0;
    std::string rootTitle;
};
