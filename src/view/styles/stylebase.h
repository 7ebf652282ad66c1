#pragma once

#include <string>
#include <string_view>

#include "view/drawing/guistyle.h"

class StyleTable;

enum class BrushFormat { Horizontal = 2, Vertical = 3, Cross = 4, Other = 5, Solid = 6 };

/// What a draw-style number stands for: a font, and indices into a document's colour table (see
/// `CanvasGenerator`). The styles of bands have colours only.
class StyleBase {
public:
    virtual ~StyleBase() = default;

    /// From the global table; null without one, or for a number that it does not have. Good until
    /// the table is reset.
    static StyleBase* getStyleBase(const GUIStyle& style);

    /// The index of a colour such as "Gray", "Anchor3" or "marker0"; that of text for an unknown
    /// one.
    static int readColorID(std::string_view name);

    /// Becomes the style with the number of `style`, as the global table's settings and defaults
    /// have it. False without such a table.
    bool initialise(const GUIStyle& style);
    bool initialised() const { return initialised_; }

    const std::string& fontName() const { return fontName_; }
    int fontSize() const { return fontSize_; }  ///< In pixels, before scaling.
    bool fontFlag() const { return fontFlag_; }
    int fontType() const { return fontType_; }  ///< The class of its character set.
    int pen() const { return pen_; }

    /// The colours of text and of fills.
    int getColorID(const GUIStyle& style) const;
    int getBrushColorID(const GUIStyle& style) const;
    BrushFormat getBrushFormat(const GUIStyle&) const { return BrushFormat::Solid; }

private:
    void readFont(StyleTable& table, int index);

    bool initialised_ = false;
    std::string fontName_;
    int fontSize_ = 14;
    bool fontFlag_ = false;
    int fontType_ = 0;
    int pen_ = 0;

    /// Fills take its selected variant, and a selection swaps the two.
    int colorId_ = 0;
};
