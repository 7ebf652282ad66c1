#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "storage/index/keydata.h"

class C_file_buffer;
class C_idx_block;

/// A handle on a keyed index file (docs/formats/keyed-index.md), with one cursor.
///
///     for (file.find(prefix, SEARCH_GE);
///          file.actState == keyed_file::kPositioned && file.key().starts_with(prefix);
///          file.get(true, SEARCH_NEXT))
///         use(*file.actKeyData);
///
/// Keys are compared as unsigned bytes and cut to 512 bytes. Operations that return an int give 0
/// or -1. A file named "*.bof" is a paged compressed file and can only be read.
class keyed_file {
public:
    enum State : int {
        kUnpositioned = 0,
        kPositioned = 1,
        kNotFound = 2,  ///< After a failed search or forward step.
    };

    /// As a buffer count: as many as `defaultBufferCnt` says.
    static constexpr int kDefaultBuffers = -1;

    keyed_file();
    ~keyed_file();
    keyed_file(const keyed_file&) = delete;
    keyed_file& operator=(const keyed_file&) = delete;

    static int defaultBufferCnt();

    /// Creates an empty index, or empties an existing file. A new file is private to its owner.
    static bool create(const std::string& path, std::uint16_t fileType = kPlainIndex);

    /// Closes the file held before. Without `delayedWrite` every change is written at once.
    int open(const std::string& path, FILE_ACCESS access, int bufferCount = kDefaultBuffers,
             bool delayedWrite = false);
    int openForRead(const std::string& path, int bufferCount = kDefaultBuffers);
    int openforWrite(const std::string& path, int bufferCount = kDefaultBuffers,
                     bool delayedWrite = false);
    int createAndOpenforWrite(const std::string& path, int bufferCount = kDefaultBuffers,
                              bool delayedWrite = false, std::uint16_t fileType = kPlainIndex);

    /// Fails only when delayed changes could not be written.
    int close();
    bool isOpen() const;

    /// Moves to the first value of the key that `type` describes. A forward search fails where
    /// the key it reaches lies outside `within`, which must not be `actKey`.
    int find(std::string_view key, SearchTypes type, KeyLimit within = {});

    /// Steps forward to the key's next value (`withDuplicates`), else to the next key, and fails
    /// at a key outside `within`. `SEARCH_BACK` without duplicates steps to the previous key; with
    /// them it steps to the key's next value, and fails at the last one without losing the
    /// position. A backward step knows no limit.
    int get(bool withDuplicates, SearchTypes type, KeyLimit within = {});

    /// Moves to the first record.
    int reset();

    /// Whether the cursor is on the last value of the last record stored, removed ones included.
    bool eof();

    /// Whether the last search, or a step since, failed because the file is unreadable or corrupt.
    bool damaged() const;

    /// Whether every block number has been given out, so that a put that needs a new block fails.
    bool isFull() const;

    /// Stores `flags`, `info` and `value`. With `replace` they take the place of all the key's
    /// values. Otherwise they are added behind them, unless the key's first value has the same
    /// `value`: then that one is updated. Moves the cursor to the key, but leaves `actState`.
    int put(std::string_view key, const S_key_data* record, bool replace);

    /// Removes the value under the cursor. Stepping goes on from there.
    int remove();

    /// Forgets the cached blocks, also those not yet written.
    void invalidateBuffer();

    /// For a file opened to be read by many searches, until it is closed: the first search keeps
    /// where each leaf begins in memory, reading the index blocks once, and a search then reads
    /// only its leaf. Without effect on a file opened for writing.
    void keepLeafHeads();

    /// A `KeyedFileType`; 0 before the first file is opened.
    int getFileType() const;

    /// `actKey` with its length.
    std::string_view key() const;

    /// A `State`. The key and its data mean something only while it is `kPositioned`.
    int actState = kUnpositioned;

    // Both stay valid as long as the handle, and always show the current record.
    const char* actKey = nullptr;
    S_key_data* actKeyData = nullptr;

private:
    /// Passes on what the cursor found, and tells when it found the file damaged.
    int settle(bool succeeded);

    std::unique_ptr<C_file_buffer> file_;
    std::unique_ptr<C_idx_block> cursor_;
    std::string path_;
};
