#pragma once

#include "bookdb/update/updateinfo.h"

/// An update whose description grows with every installation. Reading it replaces what the book
/// had in the `UpdateIdTables`.
class UpdateInfoIncremental final : public UpdateInfo {
public:
    UpdateInfoIncremental(C_FileLineBuffer& lines, std::string_view bookName);

    std::uint32_t getSmallestPhysicalEntrpt(std::uint32_t physicalEntryPoint) const override;
    bool isUpdatedEntry(std::uint32_t entryPoint) const override;
    bool isEntryPointDeleted(std::uint32_t entryPoint) const override;

private:
    void readLine(std::string_view line) override;
    void readSgmlId(std::string_view body);

    std::string bookName_;
};
