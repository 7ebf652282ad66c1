#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "bookmaker/book/composedbook.h"
#include "bookmaker/indexwriter.h"

namespace bookmaker {

/// The four indexes of a book: title words and all words, each also in other spellings.
class BookIndexes {
public:
    explicit BookIndexes(const BookSource& book);

    void add(const ComposedEntry& entry);

    /// Write `basePath` with the extensions "ki" and "fi", and "ka" and "fa". `error` says why not.
    bool write(const std::string& basePath, std::string& error);
    bool writeAlternates(const std::string& basePath, std::string& error);

    /// Writes `path`, the automaton of the words of all four indexes in their keys' form, so that
    /// a word with a leading wildcard need not scan them. A book with more or longer words than an
    /// automaton holds gets none.
    bool writeLexicon(const std::string& path) const;
    /// The same words spelled backwards, so that a word with a leading wildcard and a literal end
    /// need walk only the words that end so.
    bool writeEndings(const std::string& path) const;

private:
    struct Pair {
        IndexWriter usual;
        IndexWriter alternate;
    };

    S_key_data record(std::uint32_t entryPoint, std::uint32_t position, std::uint32_t marks) const;
    void addWord(Pair& indexes, const std::string& word, const S_key_data& data);
    void addWords(const ComposedEntry& entry);
    void addField(std::string_view field, std::uint32_t entryPoint);
    void add(IndexWriter& index, const std::string& key, const S_key_data& data);

    std::string bookName_;
    bool hasWordPositions_;
    Pair titles_;
    Pair fullText_;
    std::set<std::string> words_;
};

/// The id under which the full-text index knows an entry.
std::string sgmlIdOf(std::string_view bookName, std::uint32_t entryPoint);

}  // namespace bookmaker
