#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/hierarchy/hierarchynode.h"

namespace bookmaker {

/// A node of a table of contents. Entry points must ascend through the tree and lie above 3.
struct ContentsNode {
    static ContentsNode document(std::string title, std::uint32_t entryPoint,
                                 std::uint8_t flags = kNodeText);
    static ContentsNode collection(std::string title, std::vector<ContentsNode> children);

    /// In the books' encoding.
    std::string title;
    bool isCollection = false;
    std::uint32_t entryPoint = 0;
    std::uint8_t flags = 0;
    std::vector<ContentsNode> children;
};

/// A section that can be searched by title: the documents, which must be sorted by normalised
/// title, in groups named "FIRST - LAST", and those in groups again while they are too many. All
/// sections of a book should come out equally deep; `minGroupLevels` can see to that.
ContentsNode groupedSection(std::string title, std::vector<ContentsNode> documents,
                            std::size_t groupSize = 100, int minGroupLevels = 1);

/// Files older than version 4 store only the version; the addition limit came with version 5.
struct HierarchyOptions {
    int version = 6;
    /// The root's first child is front matter, and the main section follows it.
    bool hasFirstSection = false;
    /// The topmost groups are letter groups, which a search enters by their first letter.
    bool splitsAtBlank = false;
    bool isTesmar3 = false;
    /// The main section, counted from 1; 0 leaves it to `hasFirstSection`.
    int startSection = 0;
    std::string stopCharacters = ",/";
    std::uint32_t additionLimit = 0;
};

/// The bytes of the hierarchy file. Empty when the format cannot hold the tree: more than 255
/// children or 5 levels, a title that starts with a control character, or before version 6 an
/// entry point above 27 bits or flags in the low nibble.
std::optional<std::string> encodeHierarchy(const ContentsNode& root,
                                           const HierarchyOptions& options = {});

bool writeHierarchy(const std::string& path, const ContentsNode& root,
                    const HierarchyOptions& options = {});

}  // namespace bookmaker
