#pragma once

#include <string_view>
#include <vector>

#include "base/strings/rstring.h"

/// Strings in ascending byte order, without duplicates as long as they come in through `insert`.
class RStringArray {
public:
    int count() const { return static_cast<int>(strings_.size()); }
    RString& operator[](int index) { return strings_[index]; }
    const RString& operator[](int index) const { return strings_[index]; }
    auto begin() const { return strings_.begin(); }
    auto end() const { return strings_.end(); }

    /// False when an equal string is there already.
    bool insert(const RString& text);

    /// False, with `index` 0, when no string equals `text`.
    bool position(std::string_view text, int& index) const;

    /// Appends without sorting and without dropping duplicates.
    RStringArray& operator+=(const RStringArray& other);

    void free() { strings_ = std::vector<RString>(); }

private:
    std::vector<RString> strings_;
};
