#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/strings/textref.h"

class BinaryEntryInfos;

/// Translates between entry points, which change from edition to edition, and SGML ids, which stay.
/// The books' updates are asked first, then a table (docs/formats/entry-points.md).
///
/// An unknown id gives 0 and an unknown entry point "".
class EntryPointMapper {
public:
    /// Becomes the one mapper, even when the table cannot be read.
    explicit EntryPointMapper(TextRef tableFile, TextRef unused = {});
    EntryPointMapper(const EntryPointMapper&) = delete;
    EntryPointMapper& operator=(const EntryPointMapper&) = delete;
    ~EntryPointMapper();

    /// Null when the file cannot be read.
    static std::unique_ptr<BinaryEntryInfos> newEntryInfoInstance(TextRef fileName);

    std::uint32_t entryPointForSgmlId(TextRef id) const;
    std::string sgmlIdForEntryPoint(std::uint32_t entryPoint) const;
    bool isValidSgmlId(TextRef id) const { return entryPointForSgmlId(id) != 0; }
    bool isValidEntryPoint(std::uint32_t entryPoint) const {
        return !sgmlIdForEntryPoint(entryPoint).empty();
    }

    bool oldEntryPointsNeedMapping() const { return table_ != nullptr; }
    std::uint32_t oldEntryPointForSgmlId(TextRef id) const;
    std::string sgmlIdForOldEntryPoint(std::uint32_t oldEntryPoint) const;
    /// Without a table, the entry point as it is.
    std::uint32_t newEntryPointForOldEntryPoint(std::uint32_t oldEntryPoint) const;

    /// Older editions wrote an id as a title's prefix and a number. The first prefix that makes a
    /// known id counts.
    std::uint32_t sgmlIdWithoutPrefixToOldEntryPoint(
        std::uint32_t number, std::span<const std::string_view> prefixes) const;
    std::uint32_t sgmlIdWithoutPrefixToOldEntryPoint(std::uint32_t number) const;
    std::uint32_t sgmlIdWithoutPrefixToOldWEXEntryPoint(std::uint32_t number) const;

private:
    std::uint32_t entryPointInTable(TextRef id) const;
    std::string idInTable(std::uint32_t entryPoint) const;

    std::unique_ptr<BinaryEntryInfos> table_;
};

/// Null unless the edition has made a mapper, which this one does not.
EntryPointMapper* entryPointMapper();
