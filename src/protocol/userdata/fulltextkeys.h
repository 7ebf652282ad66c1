#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

/// The words of a text that the full-text index does not have for its entry yet. They go in before
/// the text is stored, so that a text that is reported stored is found by all its words, and are
/// taken out again unless kept. A book without a full-text index that opens takes none.
class NewFulltextKeys {
public:
    explicit NewFulltextKeys(const S_key_data& object) : object_(object) {}
    NewFulltextKeys(const NewFulltextKeys&) = delete;
    NewFulltextKeys& operator=(const NewFulltextKeys&) = delete;
    ~NewFulltextKeys();

    [[nodiscard]] bool add(const std::vector<FulltextKey>& keys);
    void keep() { added_.clear(); }

private:
    S_key_data object_;
    std::vector<std::string> added_;
};

/// Once the text is stored, the words that the entry had already take their type and weight in
/// the text, and after an `old` text the words that only it had leave. A failure here can leave
/// words of the old text to be found, but takes none of the new text's away.
void settleFulltextKeys(const S_key_data& object, const std::vector<FulltextKey>& keys, bool old);
