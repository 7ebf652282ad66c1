#pragma once

#include <string>
#include <string_view>

/// The data types of media entries that need more than a name.
enum MediaDataType : int {
    kMovingMedia = 1003,
    kSoundMedia = 1004,
    kPictureMedia = 1005,
    kMapMedia = 1008,
    kWebMedia = 1011,
};

/// The "SubType=" of an entry with this data type and kind; empty when it is no medium.
std::string_view mediaKindOf(int dataType, int kind, const std::string& title);

/// The category of a sound of this kind; empty when it has none.
std::string_view soundCategoryOf(int kind);
