#pragma once

#include <array>
#include <string>
#include <string_view>

#include "markup/variablelist.h"
#include "view/drawing/guicolor.h"
#include "view/drawing/guiimage.h"

/// What a document tells the canvas: a colour table, a background picture, and named values.
class CanvasGenerator {
public:
    enum ColorIndex {
        kBackground = 0,
        kText = 1,
        kHeadline = 2,
        kSearch = 3,
        kGray = 5,
        kLightGray = 6,
        kDarkGray = 7,
        kFirstAnchor = 8,  ///< Anchor type t has the colour `kFirstAnchor` + t.
        kFirstSeenAnchor = 40,
        kFirstMarker = 64,
        kFoundPlace = 71,  ///< The last marker's colour.
    };

    /// A colour's variant for selected text stands this much higher in the table.
    static constexpr int kSelectedOffset = 80;
    static constexpr int kColorCount = 2 * kSelectedOffset;

    // Keys of `setInfo`.
    static constexpr std::string_view title = "TITLE";
    static constexpr std::string_view base = "EXTERNALREFERENCEBASE";

    /// Starts with the default palette, whatever the flag says.
    explicit CanvasGenerator(bool defaultColorsOnReset = true);

    /// The picture may be null.
    void setBackgroundImage(RefPtr<GUIImage> image) { backgroundImage_ = std::move(image); }
    GUIImage* getBackgroundImage() const { return backgroundImage_.get(); }

    /// Case does not matter in a key. A value that was never set is empty.
    void setInfo(std::string_view key, std::string_view value);
    std::string getInfo(std::string_view key) const;

    /// Ignores an index outside the table.
    void setColor(int index, const GUIColor& color);

    /// Also sets the selected variant, to the colour's complement.
    void setWithSelectedColors(int index, const GUIColor& color);

    /// The background colour for an index outside the table.
    const GUIColor& getColor(int index) const;

    /// Forgets the values, and returns to the default palette or to no colours. The picture stays.
    void resetCanvasInfo();

    /// Sets the default palette.
    void initColors();

private:
    RefPtr<GUIImage> backgroundImage_;
    std::array<GUIColor, kColorCount> colors_;
    VariableList info_;
    bool defaultColorsOnReset_;
};
