#include "config/options/optionspictures.h"

#include "base/util/numbers.h"
#include "config/options/flagbits.h"
#include "config/settings/profile.h"

namespace {

constexpr const char* kFlagsKey = "OptionsPictures";
constexpr const char* kScaleKey = "OptionsPicturesScale";
constexpr int kDefaultFlags = 0b10;
constexpr int kScaleDecimals = 3;

}  // namespace

COptionsPictures::COptionsPictures(std::string_view section) : sectionName_(section) {
    ReadOptions();
}

bool COptionsPictures::ReadOptions() {
    unpackFlags(getProfileInt(sectionName_, kFlagsKey, kDefaultFlags),
                {&pictureFlagBit0, &pictureFlagBit1});
    pictureScale = leadingDouble(getProfileString(sectionName_, kScaleKey, "1.0"));
    return true;
}

bool COptionsPictures::WriteOptions() const {
    writeProfileInt(sectionName_, kFlagsKey, packFlags({pictureFlagBit0, pictureFlagBit1}));
    writeProfileString(sectionName_, kScaleKey, fixedPoint(pictureScale, kScaleDecimals));
    return true;
}
