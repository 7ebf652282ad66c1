/*
 * Stores one 32-bit number per record, read from text or from four little-endian bytes, and finds
 * records by number.
 */
#include "storage/tables/sgmlidsdb.h"

#include <algorithm>

#include "base/util/byteorder.h"
#include "base/util/numbers.h"
#include "storage/text/filecharbuffer.h"

namespace {
constexpr int kValueSize = 4;
}

SGMLIdsDB::SGMLIdsDB(const std::string& fileName, bool keepRecordTexts) {
    MiniDBBase::open(fileName, keepRecordTexts);
}

std::uint32_t SGMLIdsDB::getEntrptOrSgmlId() const {
    return values_.empty() ? 0 : values_[getCurrentIndex() - 1];
}

std::string SGMLIdsDB::getEntrptOrSgmlIdString() const {
    return "entrpt or SGML-Id = <" + std::to_string(getEntrptOrSgmlId()) + '>';
}

bool SGMLIdsDB::searchForValue(std::uint32_t value) {
    // Record indexes count from 1. With the values 7 and 9, looking for 9 passes 2; a missing
    // value passes 3, one past the last record.
    return setCurrentIndex(std::find(values_.begin(), values_.end(), value) - values_.begin() + 1);
}

void SGMLIdsDB::allocateRecords(std::size_t count) {
    values_.clear();
    values_.reserve(count);
}

bool SGMLIdsDB::insertRecord(std::string_view text) {
    const std::optional<std::int32_t> value = takeInt(text);
    // A negative number is stored as its unsigned counterpart, -1 as 4294967295.
    if (value) values_.push_back(*value);
    return value.has_value();
}

int SGMLIdsDB::insertRecordBinary(const C_FileCharBuffer& file, int position) {
    // A record cut off by the end of the file stores nothing.
    if (file.Size() - position < kValueSize) return -1;
    values_.push_back(loadLittle32(&file.text()[position]));
    return kValueSize;
}

void SGMLIdsDB::writeRecordBinary(std::string& bytes, std::size_t index) const {
    appendLittle32(bytes, values_[index]);
}
