#pragma once

#include <cstdint>
#include <string>

/// What a link in an entry's markup says (docs/formats/links.md). Texts are entry markup.
struct SearchInfo {
    /// The short name of the target's book; empty for the book that the link stands in.
    std::string book;
    /// 0 when the link is a search.
    std::uint32_t entryPoint = 0;
    std::string searchText;
    /// What to call the target.
    std::string title;
    /// A "SubType=" value, such as `HgConst::rsImage`; empty for a link to an entry.
    std::string kind;
    /// By kind: a field's name, an outline level, a range, a category of sounds, or an address.
    std::string extra;

    bool operator==(const SearchInfo&) const = default;
};
