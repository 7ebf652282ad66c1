#include "config/options/optionsclipboard.h"

#include "config/options/flagbits.h"
#include "config/settings/profile.h"

namespace {

constexpr const char* kFlagsKey = "OptionsClipboard";
constexpr int kDefaultFlags = 0b001;

}  // namespace

bool COptionsClipboard::ReadOptions() {
    unpackFlags(getProfileInt(sectionName_, kFlagsKey, kDefaultFlags),
                {&copyAsRichText, &clipboardFlagBit1, &clipboardFlagBit2});
    return true;
}

bool COptionsClipboard::WriteOptions() const {
    writeProfileInt(sectionName_, kFlagsKey,
                    packFlags({copyAsRichText, clipboardFlagBit1, clipboardFlagBit2}));
    return true;
}

bool COptionsClipboard::SetOptions(bool flagBit1, bool richText, bool flagBit2) {
    clipboardFlagBit1 = flagBit1;
    copyAsRichText = richText;
    clipboardFlagBit2 = flagBit2;
    return flagBit1 != savedFlags[0] || richText != savedFlags[1] || flagBit2 != savedFlags[2];
}

void COptionsClipboard::GetOptions(bool* flagBit1, bool* richText, bool* flagBit2) const {
    *flagBit1 = clipboardFlagBit1;
    *richText = copyAsRichText;
    *flagBit2 = clipboardFlagBit2;
}
