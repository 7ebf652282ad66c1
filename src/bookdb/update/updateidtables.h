#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

/// What the incremental updates of all books say about SGML ids. Ask `UpdateInfo` about it.
struct UpdateIdTables {
    template <class Value>
    struct FromBook {
        Value value;
        std::string book;
    };

    /// From an id to further ids, separated by blanks.
    using Lists = std::map<std::string, FromBook<std::string>, std::less<>>;

    static UpdateIdTables& instance();

    /// Drops what came from that book.
    void forget(std::string_view book);

    std::map<std::string, FromBook<std::uint32_t>, std::less<>> entryPoints;
    std::map<std::uint32_t, FromBook<std::string>> ids;
    Lists webLinks;
    Lists visualNets;
};
