#pragma once

#include <cstdint>
#include <string_view>

/// One value of a key in a keyed index file. What the fields hold depends on the file's type.
struct S_key_data {
    /// Bits 3 to 7 are the caller's. Bit 2 marks the last value of a chain.
    std::uint32_t flags = 0;
    /// One byte; six bits in type 3.
    std::uint32_t info = 0;
    /// Usually an entry point. In type 2 the number behind the key's comma.
    std::uint32_t value = 0;
    /// Type 2: the value stored with the record. Type 3: the word position.
    std::uint32_t extra = 0;
    /// Type 3: the digit of the M mark.
    std::uint32_t extra2 = 0;

    bool operator==(const S_key_data&) const = default;
};

enum SearchTypes : int {
    SEARCH_EQUAL = 1,  ///< Exactly the key.
    SEARCH_GE = 2,     ///< The first key not below it.
    SEARCH_NEXT = 3,   ///< The first key above it. Fails for a key below the file's first record.
    SEARCH_BACK = 5,   ///< The last key below it. Fails when no key is at or above it.
};

/// The keys at which a forward search or step may stop. A key outside them ends it as the end of
/// the file would, before its values are read: a walk over a range of keys reads no chain of the
/// key behind it.
class KeyLimit {
public:
    /// Every key.
    KeyLimit() = default;
    static KeyLimit wholeKey(std::string_view key) { return {key, false}; }
    static KeyLimit prefix(std::string_view prefix) { return {prefix, true}; }

    bool admitsAll() const { return kind_ == Kind::Any; }
    /// The key, or the prefix.
    std::string_view text() const { return text_; }

    bool admits(std::string_view key) const {
        if (kind_ == Kind::Any) return true;
        return kind_ == Kind::Prefix ? key.starts_with(text_) : key == text_;
    }

private:
    enum class Kind { Any, WholeKey, Prefix };

    KeyLimit(std::string_view text, bool isPrefix)
        : text_(text), kind_(isPrefix ? Kind::Prefix : Kind::WholeKey) {}

    std::string_view text_;
    Kind kind_ = Kind::Any;
};

/// 0 is taken as `FILE_READ`.
enum FILE_ACCESS : int { FILE_READWRITE = 1, FILE_READ = 2, FILE_CREATE = 3 };

/// The types of keyed index files. Only plain ones can be changed.
enum KeyedFileType : std::uint16_t {
    kPlainIndex = 1,
    kNumberedIndex = 2,      ///< Keys are stored as "word,number".
    kWordPositionIndex = 3,  ///< Every key lists entries, and its word positions in each.
};

// The marks in `S_key_data::flags` of a word-position index.
constexpr std::uint32_t kWordRecordType2 = 0x08;
constexpr std::uint32_t kWordMarkS = 0x10;
constexpr std::uint32_t kWordMarkM = 0x20;
