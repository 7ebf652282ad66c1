#pragma once

#include <string>
#include <string_view>

/// How a selection is copied to the clipboard.
class COptionsClipboard {
public:
    COptionsClipboard() = default;
    /// Unlike the other sections, this one does not read yet.
    explicit COptionsClipboard(std::string_view section) : sectionName_(section) {}

    void SetSection(std::string_view section) { sectionName_ = section; }
    bool ReadOptions();
    bool WriteOptions() const;

    /// True when a flag differs from its saved value.
    bool SetOptions(bool flagBit1, bool richText, bool flagBit2);
    void GetOptions(bool* flagBit1, bool* richText, bool* flagBit2) const;

    bool copyAsRichText = false;

    /// Kept in the settings, without a meaning in this edition.
    bool clipboardFlagBit1 = false;
    bool clipboardFlagBit2 = false;

    /// What `SetOptions` compares with, in the order of its arguments.
    bool savedFlags[3] = {};

private:
    std::string sectionName_;
};
