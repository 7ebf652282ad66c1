#pragma once

#include <map>
#include <optional>
#include <tuple>

#include "view/styles/styletable.h"
#include "viewer/drawing/typeface.h"

/// While set, fonts are scaled back from the current text size to the first one. Lists and trees
/// set it around their labels, so that those do not grow with the article's text.
extern bool useGlobalTextSize;

/// A draw style that can be turned into Qt fonts.
class KVBStyle final : public StyleBase {
public:
    /// Draw style 1 stands in for a number that the table lacks. Good until the table is reset.
    static KVBStyle& getKVBStyle(const GUIStyle& style);

    static void initCanvasColors(CanvasGenerator& colors) { StyleTable::initCanvasColors(colors); }

    /// This style's font at the scale of `style`, and bold or italic as that says.
    QFont getFont(const GUIStyle& style) const;

    /// The same with its measures. It lives as long as this style.
    Typeface& typeface(const GUIStyle& style, Medium medium);

    /// `typeface(style, medium).lineSpacing()`, without preparing a font at a size that has no
    /// typeface yet.
    int lineSpacing(const GUIStyle& style, Medium medium);

private:
    using TypefaceKey = std::tuple<int, int, Medium>;

    int pixelSize(const GUIStyle& style) const;
    TypefaceKey keyOf(const GUIStyle& style, Medium medium) const;

    std::map<TypefaceKey, Typeface> typefaces_;  ///< By size, flags and medium.
    mutable std::optional<QString> family_;      ///< That of the font name, once asked for.
};

/// The style table over the user's settings. `DisplaySetup` holds the program's one.
class KVBStyleTable final : public StyleTable {
public:
    /// Null while there is none.
    static KVBStyleTable* getStyleTable() { return dynamic_cast<KVBStyleTable*>(global()); }

    int getProfileInt(std::string_view section, std::string_view key, int fallback) override;
    std::string getProfileString(std::string_view section, std::string_view key,
                                 std::string_view fallback) override;
    void writeProfileInt(std::string_view section, std::string_view key, int value) override;
    void writeProfileString(std::string_view section, std::string_view key,
                            std::string_view value) override;

    void errorNoStyles() override {}
    std::unique_ptr<StyleBase> newSystemStyle() override { return std::make_unique<KVBStyle>(); }
    GUIColor getSystemColor(int index) override;
    int getDefaultCharSet() override { return 0; }
};
