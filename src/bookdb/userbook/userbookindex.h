#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "storage/index/keyedfile.h"

class C_LexDescription;

/// An index of one of the user's books, open for one operation. When the book has no such index,
/// or it cannot be opened, every operation fails.
class UserBookIndex {
public:
    UserBookIndex(C_LexDescription& registry, int bookId, int indexType, FILE_ACCESS access);

    /// Whether the book has such an index, and it could be opened.
    bool isOpen() const { return file_.isOpen(); }

    /// Whether it has no block left for keys that do not fit into those it has.
    bool isFull() const { return file_.isFull(); }

    /// With `replace`, in place of all that the key had.
    bool put(std::string_view key, const S_key_data& record, bool replace);

    /// Sets the hit's data type and entry point to those of the key's first record.
    bool find(std::string_view key, S_key_data& hit);

    /// The key's records, each with the id of this book.
    std::vector<S_key_data> findAll(std::string_view key);
    /// The same as they are stored.
    std::vector<S_key_data> recordsOf(std::string_view key);

    /// Removes the first record of the key that has this entry point.
    bool remove(std::string_view key, std::uint32_t entryPoint);

    /// The highest entry point from `first` to `last` that a key leads to in this book, or none.
    std::optional<std::uint32_t> highestEntryPoint(std::uint32_t first, std::uint32_t last);

    /// Removes the records of every key that point to this entry of the book.
    bool removeAll(std::uint32_t entryPoint);
    bool removeIf(const std::function<bool(const S_key_data&)>& isUnwanted);
    /// With the key as it is stored, which for a very long one is only its beginning.
    bool removeKeysIf(
        const std::function<bool(std::string_view key, const S_key_data&)>& isUnwanted);

private:
    bool isPositioned() const { return file_.actState == keyed_file::kPositioned; }
    bool isOfThisBook(const S_key_data& record) const {
        return record.info == 0 || record.info == bookId_;
    }

    std::uint32_t bookId_;
    keyed_file file_;
};
