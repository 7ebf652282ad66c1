#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "storage/hierarchy/hierarchy.h"

// How the titles of a published book become keys of the alphabetical list.

/// Cuts the title at its first "@C" or style code "@0" to "@7".
void cleanTesmar3Title(std::string& title);

/// The part of a stored title that counts as its headword.
std::string headwordOfTitle(const C_KelvoBaseHierarchy& contents, int bookId, std::string title);

/// The search form under the book's stop characters, at most `maxLength` bytes of it.
std::string normalizeTitle(const C_KelvoBaseHierarchy& contents, std::string_view title, int flags,
                           std::size_t maxLength);

/// The section of a table of contents that holds the list of an `IncSearchResults::HierarchyType`.
C_KelvoBaseHierarchy::PredefinedCollections getDesiredSearchRange(int hierarchyType);

/// The title search of that list, under the book's own rule for comparing titles.
HierarchyNode findHeadword(const C_KelvoBaseHierarchy& contents, int bookId, int hierarchyType,
                           std::string_view key);

/// Keeps the file of a table of contents open while it lives.
class OpenHierarchy {
public:
    explicit OpenHierarchy(C_KelvoBaseHierarchy& contents)
        : contents_(contents), isOpen_(contents.open()) {}
    OpenHierarchy(const OpenHierarchy&) = delete;
    OpenHierarchy& operator=(const OpenHierarchy&) = delete;
    ~OpenHierarchy() {
        if (isOpen_) contents_.close();
    }

private:
    C_KelvoBaseHierarchy& contents_;
    bool isOpen_;
};
