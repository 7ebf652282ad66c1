#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bookdb/userbook/userbookindex.h"
#include "storage/index/keydata.h"

/// A word of a user's entry, as the full-text index has it.
struct FulltextKey {
    // Values of `type`.
    static constexpr std::uint32_t kBodyWord = 0;
    static constexpr std::uint32_t kOnlyTitleWord = 16;
    static constexpr std::uint32_t kTitleWord = 32;

    bool operator==(const FulltextKey&) const = default;

    std::string word;
    std::uint32_t type = kBodyWord;
    /// One byte.
    std::uint32_t weight = 0;
};

/// The distinct words of the body of a text in entry markup, then those of its title.
std::vector<FulltextKey> fulltextKeysOfEntry(std::string_view text);
/// The words of a bare title, all of the same weight.
std::vector<FulltextKey> fulltextKeysOfTitle(std::string_view title, std::uint32_t weight);

/// The words of a new text, in the full-text index of its entry. Those that the index does not have
/// for the entry yet go in before the text is stored, so that a text that is reported stored is
/// found by all its words, and are taken out again unless kept. Each word has one record: of a word
/// in both title and body, and of long words that the index cuts to the same key, the last one's.
class NewFulltextKeys {
public:
    NewFulltextKeys(const S_key_data& object, const std::vector<FulltextKey>& keys);
    NewFulltextKeys(const NewFulltextKeys&) = delete;
    NewFulltextKeys& operator=(const NewFulltextKeys&) = delete;
    ~NewFulltextKeys();

    /// Fails when a word cannot be written to an index that the search reads. A book without a
    /// full-text index, or with one that cannot be read, takes none.
    [[nodiscard]] bool add();
    void keep() { kept_ = true; }

    /// Once the text is stored, the words that the entry had already take their type and weight in
    /// the text, and after an `old` text the words that only it had leave. A failure here can leave
    /// words of the old text to be found, but takes none of the new text's away.
    void settle(bool old);

private:
    struct Word {
        S_key_data record;
        bool added = false;
        /// Whether the record is in the index.
        bool settled = false;
    };

    using Words = std::map<std::string, Word>;

    S_key_data object_;
    /// By the word as the index stores it.
    Words words_;
    /// In the order of the text, which the index's blocks are filled best in.
    std::vector<Words::iterator> inOrder_;
    /// Open from `add` on, so that taking words out again does not depend on opening it again.
    std::optional<UserBookIndex> index_;
    bool kept_ = false;
};
