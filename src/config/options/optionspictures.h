#pragma once

#include <string>
#include <string_view>

/// How pictures are shown.
class COptionsPictures {
public:
    /// The scale that fits a picture to its pane.
    static constexpr double kProportionalScale = -0.01;

    COptionsPictures() = default;
    /// Reads that settings section.
    explicit COptionsPictures(std::string_view section);

    void SetSection(std::string_view section) { sectionName_ = section; }
    bool ReadOptions();
    bool WriteOptions() const;

    /// Kept in the settings, without a meaning in this edition.
    bool pictureFlagBit0 = true;
    bool pictureFlagBit1 = true;

    /// 1.0 is the picture's own size. A stored text that is no number reads as 0.
    double pictureScale = 1.0;

private:
    std::string sectionName_;
};
