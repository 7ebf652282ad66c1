#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class C_FileCharBuffer;
class C_FileLineBuffer;

/// A small table from ascending 32-bit keys to records (docs/formats/mini-database.md), held in
/// memory, with one current record. A subclass says what a record is. Until a file has been opened
/// there are no records.
class MiniDBBase {
public:
    virtual ~MiniDBBase() = default;

    /// False for any defect in the file, and when a file has been opened before.
    virtual bool open(const std::string& fileName, bool keepRecordTexts = false);
    virtual bool openedOK() const { return opened_; }

    /// Writes the binary form.
    bool pack(const std::string& fileName) const;

    /// These make the record they find the current one. Both modes of the first find only the key.
    bool searchForKey(std::uint32_t key, bool exactOnly = false);
    bool searchForKeyNextequal(std::uint32_t key);

    /// False, with the current record unchanged, when there is no such record.
    bool getFirstRecord() { return setCurrentIndex(1); }
    bool getLastRecord() { return setCurrentIndex(getLastIndex()); }
    bool getNextRecord() { return setCurrentIndex(getCurrentIndex() + 1); }
    bool getPreviousRecord() { return setCurrentIndex(getCurrentIndex() - 1); }
    bool setCurrentIndex(int index);

    /// Indexes count from 1; without records they are 0.
    int getFirstIndex() const { return keys_.empty() ? 0 : 1; }
    int getLastIndex() const { return getRecordCnt(); }
    int getCurrentIndex() const { return keys_.empty() ? 0 : current_ + 1; }
    bool isFirstRecord() const { return getCurrentIndex() == 1; }
    bool isLastRecord() const { return !keys_.empty() && getCurrentIndex() == getLastIndex(); }

    int getRecordCnt() const { return keys_.size(); }
    std::uint32_t getKey() const { return keys_.empty() ? 0 : keys_[current_]; }

    /// Null unless the texts of a text file were kept.
    const char* getRecordString() const;
    const char* getDatabaseTypeString() const;

protected:
    /// Drops all records and makes room for `count`.
    virtual void allocateRecords(std::size_t count) = 0;
    virtual const char* dbIdentifier() const = 0;

    /// Append a record. The binary one answers the bytes it used, or -1 when they are not there.
    virtual bool insertRecord(std::string_view text) = 0;
    virtual int insertRecordBinary(const C_FileCharBuffer& file, int position) = 0;

    /// Appends the binary form of the record at `index`, counted from 0.
    virtual void writeRecordBinary(std::string& bytes, std::size_t index) const = 0;

private:
    enum class FileType { Unknown, Text, Binary };
    struct Header;

    bool load(const std::string& fileName, bool keepRecordTexts);
    bool readTextRecords(C_FileLineBuffer& lines, bool keepRecordTexts);
    bool readBinaryRecords(C_FileLineBuffer& lines);
    bool insertKey(std::uint32_t key);

    bool opened_ = false;
    FileType fileType_ = FileType::Unknown;
    std::uint32_t version_ = 0;
    std::vector<std::uint32_t> keys_;
    std::vector<std::string> recordTexts_;
    int current_ = 0;
};

/// An element of the sorted array that `compare` finds equal to `key`, or null.
const void* myBsearch(const void* key, const void* array, std::size_t count,
                      std::size_t elementSize, int (*compare)(const void*, const void*));
