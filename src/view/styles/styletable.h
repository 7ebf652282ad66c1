#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "view/styles/stylebase.h"
#include "view/styles/styledefaults.h"

/// The draw styles and the colours of documents. A style is read from the settings when it is first
/// asked for. The user interface makes the one table, and start-up calls
/// `setDefaults(builtInStyleDefaults())` and `resetStyle()` on it.
///
/// An `index` counts from 0: draw style n has the index n - 1.
class StyleTable {
public:
    /// Becomes the global table.
    StyleTable();
    StyleTable(const StyleTable&) = delete;
    StyleTable& operator=(const StyleTable&) = delete;
    virtual ~StyleTable();

    /// Null while there is none.
    static StyleTable* global() { return theGlobalStyleTable; }

    /// Styles that have been read keep their values until `resetStyle`.
    void setDefaults(const StyleDefaults& defaults) { defaults_ = defaults; }

    // Styles. A pointer is good until the next reset, and null for a number that the table lacks.

    virtual StyleBase* getSystemStyle(const GUIStyle& style);

    /// These two read nothing, so the style may not be initialised.
    StyleBase* getDrawStyle(int index) const;
    StyleBase* getPatternStyle(int index) const;

    /// Has all styles read anew.
    void resetStyle();
    void initStyleDefs();
    void freeStyleDefs();

    std::string_view getDefaultDrawColor(int index) const;
    std::string_view getDefaultFontname(int index) const;
    int getDefaultFonttype(int index);
    int getDefaultFontsize() const { return defaults_.fontSize; }

    // Settings.

    /// Draw style n reads the section "DrawStyle n-1".
    static std::string sectionOf(int index);

    /// Each rewrites one field of the "Font" settings from one index to another, both included.
    void setFontNameInIni(std::string_view name, int first, int last);
    void setFontSizeInIni(int size, int first, int last);

    /// "HORZ", "VERT", "CROSS" or "DIAG".
    static BrushFormat readBrushFormat(std::string_view name);

    // A document's colour table.

    /// `doInitCanvasColors` of the global table, if there is one.
    static void initCanvasColors(CanvasGenerator& colors);

    /// The system's colours, overlaid by those of the defaults.
    void doInitCanvasColors(CanvasGenerator& colors);

    /// The system's colours, overlaid by the settings "Color0" to "Color159".
    void initCanvasColorsOld(CanvasGenerator& colors);
    void initDefaultColors(CanvasGenerator& colors);

    /// Sets a colour written as in `StyleDefaults`.
    static void readColorFromIni(CanvasGenerator& colors, int index, std::string_view spec);

    /// Components that are missing are 0.
    static GUIColor readColor(std::string_view spec);

    // What the user interface supplies.

    virtual int getProfileInt(std::string_view section, std::string_view key, int fallback) = 0;
    virtual std::string getProfileString(std::string_view section, std::string_view key,
                                         std::string_view fallback) = 0;
    virtual void writeProfileInt(std::string_view section, std::string_view key, int value) = 0;
    virtual void writeProfileString(std::string_view section, std::string_view key,
                                    std::string_view value) = 0;

    /// Neither the settings nor the defaults have any draw style.
    virtual void errorNoStyles() = 0;

    /// A style of the user interface's own class.
    virtual std::unique_ptr<StyleBase> newSystemStyle() = 0;

    /// By the index in a colour table; no colour where the system has none.
    virtual GUIColor getSystemColor(int index) = 0;
    virtual int getDefaultCharSet() = 0;

private:
    using Styles = std::vector<std::unique_ptr<StyleBase>>;

    Styles newSystemStyles(int count);
    const StyleDefaults::DrawStyle* defaultStyle(int index) const;
    void setFontFieldInIni(std::size_t field, std::string_view value, int first, int last);

    static inline StyleTable* theGlobalStyleTable = nullptr;

    StyleDefaults defaults_;
    Styles drawStyles_;
    Styles patternStyles_;  ///< Of the bands. Empty only while the table is not loaded.
};
