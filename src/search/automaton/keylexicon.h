#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "search/automaton/transition.h"

class WildcardAutomaton;

/// The keys of a book's indexes, from "0" on, as an automaton in a file of their own (see
/// docs/formats/automaton.md), so that a word with a leading wildcard need not walk an index.
///
/// A lexicon that has been read stays in memory while its file stays the same, up to `kKeptBytes`
/// for all books together: a search over all books takes each one's at every query.
class KeyLexicon {
public:
    static constexpr const char* kExtension = "fsk";
    /// The same keys, each spelled backwards.
    static constexpr const char* kEndingsExtension = "fsr";
    static constexpr std::size_t kKeptBytes = std::size_t{64} << 20;

    /// Takes a key, valid during the call, and says whether to go on.
    using KeyCallback = std::function<bool(std::string_view key)>;

    /// Null when the file is not there or is damaged.
    static std::shared_ptr<const KeyLexicon> open(const std::string& path);

    /// Lets go of every lexicon read.
    static void close();

    /// Reads the file. It is empty when the file is not there or is damaged.
    explicit KeyLexicon(const std::string& path);

    bool empty() const { return words_.empty(); }

    /// Reports each key that the pattern accepts once, in the order of the lexicon's transitions.
    /// The walk goes through the lexicon and the pattern side by side: it looks beyond each pair of
    /// their states at most once in vain, and not at all where the keys that follow lack a
    /// character that the pattern still needs.
    void match(const WildcardAutomaton& pattern, const KeyCallback& found) const;

    /// In a lexicon of keys spelled backwards: reports each key that ends with `ending`, spelled
    /// forwards, and walks no other.
    void matchEnding(std::string_view ending, const KeyCallback& found) const;

    std::size_t bytes() const { return words_.size() * sizeof(std::uint64_t); }

    /// Damage met by a walk is shown to nobody; the last one's message is only kept.
    std::string_view lastError() const { return lastError_; }

private:
    friend class ProductWalk;
    friend class EndingWalk;

    /// None for a state that does not lie wholly in the file.
    std::span<const std::uint64_t> transitions(automaton::State state) const;

    /// The words of the file, and in the upper half of each transition the characters of the keys
    /// that follow its target (`WildcardAutomaton::characterBit`): a walk finds what it needs of a
    /// state in one place, and need not look at a target that cannot lead to a match.
    std::vector<std::uint64_t> words_;
    mutable const char* lastError_ = "";
};
