#pragma once

#include "storage/tables/minidb.h"

/// A mini database of numbers: from entry points to numeric SGML ids, or the other way round.
class SGMLIdsDB : public MiniDBBase {
public:
    SGMLIdsDB() = default;

    /// Opens at once; `openedOK` tells whether that worked.
    explicit SGMLIdsDB(const std::string& fileName, bool keepRecordTexts = false);

    /// The value of the current record; 0 without one.
    std::uint32_t getEntrptOrSgmlId() const;
    std::string getEntrptOrSgmlIdString() const;

    /// Makes the first record with this value the current one.
    bool searchForValue(std::uint32_t value);

    const char* dbIdentifier() const override { return "SGMLIdsDB"; }

protected:
    void allocateRecords(std::size_t count) override;
    bool insertRecord(std::string_view text) override;
    int insertRecordBinary(const C_FileCharBuffer& file, int position) override;
    void writeRecordBinary(std::string& bytes, std::size_t index) const override;

private:
    std::vector<std::uint32_t> values_;
};
