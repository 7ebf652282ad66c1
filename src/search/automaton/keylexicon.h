#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "search/automaton/fsa.h"

/// The keys of a book's indexes, from "0" on, as an automaton in a file of their own (see
/// docs/formats/automaton.md), so that a word with a leading wildcard need not walk an index.
///
/// A lexicon that has been read stays in memory while its file stays the same, up to `kKeptBytes`
/// for all books together: a search over all books takes each one's at every query.
class KeyLexicon {
public:
    static constexpr const char* kExtension = "fsk";
    static constexpr std::size_t kKeptBytes = std::size_t{64} << 20;

    /// Null when the file is not there or is damaged.
    static std::shared_ptr<const KeyLexicon> open(const std::string& path);

    /// Lets go of every lexicon read.
    static void close();

    const fsa& automaton() const { return automaton_; }
    std::size_t bytes() const { return automaton_.array().size() * sizeof(std::uint32_t); }

private:
    fsa automaton_;
};
