/*
 * Resolves entry points and SGML ids in both directions, first through UpdateInfo and then through
 * one table that is loaded on construction. That table serves current and old entry points alike,
 * so the two differ only where an update says so. When the table could not be loaded, lookups rest
 * on the updates, with 0 or an empty id as the fallback.
 */
#include "bookdb/meta/entrypointmapper.h"

#include "bookdb/update/updateinfo.h"
#include "storage/tables/entryinfos.h"

namespace {

constexpr std::string_view kWexPrefix = "wex_";
// Tried in this order, and the first id that is known wins, so moving a prefix can change the
// result.
constexpr std::string_view kOldEditionPrefixes[] = {"lex_", "wb_",  "enz_",    "jug_",
                                                    "chr_", "atl_", kWexPrefix};

EntryPointMapper* theOneAndOnlyEntryPointMapper_ = nullptr;

}  // namespace

EntryPointMapper* entryPointMapper() {
    return theOneAndOnlyEntryPointMapper_;
}

EntryPointMapper::EntryPointMapper(TextRef tableFile, TextRef /*unused*/)
    : table_(newEntryInfoInstance(tableFile)) {
    theOneAndOnlyEntryPointMapper_ = this;
}

EntryPointMapper::~EntryPointMapper() {
    if (theOneAndOnlyEntryPointMapper_ == this) theOneAndOnlyEntryPointMapper_ = nullptr;
}

std::unique_ptr<BinaryEntryInfos> EntryPointMapper::newEntryInfoInstance(TextRef fileName) {
    auto table = std::make_unique<BinaryEntryInfos>();
    if (fileName.empty() || !table->initialize(std::string(fileName))) return nullptr;
    return table;
}

std::uint32_t EntryPointMapper::entryPointInTable(TextRef id) const {
    return table_ ? table_->entryPointForSgmlId(id) : 0;
}

std::string EntryPointMapper::idInTable(std::uint32_t entryPoint) const {
    return table_ ? table_->sgmlIdForEntryPoint(entryPoint) : "";
}

std::uint32_t EntryPointMapper::entryPointForSgmlId(TextRef id) const {
    // An update's answer stands even when it is 0. value_or takes its argument ready made, so the
    // table is searched in either case.
    return UpdateInfo::entryPointForSgmlId(id).value_or(entryPointInTable(id));
}

std::uint32_t EntryPointMapper::oldEntryPointForSgmlId(TextRef id) const {
    return UpdateInfo::oldEntryPointForSgmlId(id).value_or(entryPointInTable(id));
}

std::string EntryPointMapper::sgmlIdForEntryPoint(std::uint32_t entryPoint) const {
    return UpdateInfo::sgmlIdForEntryPoint(entryPoint).value_or(idInTable(entryPoint));
}

std::string EntryPointMapper::sgmlIdForOldEntryPoint(std::uint32_t oldEntryPoint) const {
    return UpdateInfo::sgmlIdForOldEntryPoint(oldEntryPoint).value_or(idInTable(oldEntryPoint));
}

std::uint32_t EntryPointMapper::newEntryPointForOldEntryPoint(std::uint32_t oldEntryPoint) const {
    // The table alone turns the old entry point into an id, without asking the updates; the id
    // then goes the normal way, updates first.
    return table_ ? entryPointForSgmlId(idInTable(oldEntryPoint)) : oldEntryPoint;
}

std::uint32_t EntryPointMapper::sgmlIdWithoutPrefixToOldEntryPoint(
    std::uint32_t number, std::span<const std::string_view> prefixes) const {
    // The number is written as signed, so 4294967295 becomes -1. For 1234 the default prefixes
    // give lex_1234, then wb_1234 and so on, until one has an entry point other than 0.
    const std::string digits = std::to_string(static_cast<std::int32_t>(number));
    for (const std::string_view prefix : prefixes) {
        if (const std::uint32_t entryPoint = oldEntryPointForSgmlId(std::string(prefix) + digits))
            return entryPoint;
    }
    return 0;
}

std::uint32_t EntryPointMapper::sgmlIdWithoutPrefixToOldEntryPoint(std::uint32_t number) const {
    return sgmlIdWithoutPrefixToOldEntryPoint(number, kOldEditionPrefixes);
}

std::uint32_t EntryPointMapper::sgmlIdWithoutPrefixToOldWEXEntryPoint(std::uint32_t number) const {
    return sgmlIdWithoutPrefixToOldEntryPoint(number, {&kWexPrefix, 1});
}
