#pragma once

#include <cstdint>

#include "base/strings/rstring.h"

/// The special collections, and so the kinds of objects that live in them. Bits, for use in masks.
enum class CollectionType : int {
    NONE = 0,
    ROOT = 1,
    DESK = 2,
    BOOK = 4,
    USERBOOK = 8,
    SEARCHRESULT = 16,
    CATCHWORD = 32,
    BOOKMARK = 64,
    LINK = 128,
    MARKER = 256,
    REMARK = 512,
    HISTORY = 1024,
    WASTEBASKET = 2048,
    BOOKTABLE = 4096,
};

constexpr CollectionType operator|(CollectionType left, CollectionType right) {
    return CollectionType{static_cast<int>(left) | static_cast<int>(right)};
}

constexpr bool isAnyOf(CollectionType type, CollectionType mask) {
    return (static_cast<int>(type) & static_cast<int>(mask)) != 0;
}

/// A child of the hyper root.
struct PredefinedCollection {
    CollectionType type = CollectionType::NONE;
    /// A reference to a message text; see `LocalDatabaseProt::langRes`.
    RString title;
    /// The word in "KELVOType=".
    RString name;
    std::uint32_t id = 0;
};
