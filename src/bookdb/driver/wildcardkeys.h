#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

/// The keys of each index that the words with a leading wildcard matched, kept for one query: it
/// may name a word more than once, and search several indexes of a book.
class WildcardKeys {
public:
    /// In the order of the index.
    using Keys = std::vector<std::string>;

    /// Null while the pattern has not been looked for in that index.
    const Keys* find(const std::string& index, const std::string& pattern) const {
        const auto found = keys_.find({index, pattern});
        return found == keys_.end() ? nullptr : &found->second;
    }

    void keep(const std::string& index, const std::string& pattern, Keys keys) {
        keys_[{index, pattern}] = std::move(keys);
    }

private:
    std::map<std::pair<std::string, std::string>, Keys> keys_;
};
