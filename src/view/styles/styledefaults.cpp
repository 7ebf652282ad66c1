/*
 * Holds the fonts and colours that the style table falls back on, as one constant built at compile
 * time. The rows of draw styles sit in an array of their own that the constant merely views. A row
 * is found by its position: draw style 5 takes the row at index 4, the gray one. When the settings
 * give no count of draw styles, the number of rows here decides how many there are, so a new row
 * also adds a style.
 */
#include "view/styles/styledefaults.h"

namespace {

constexpr std::string_view kSans = "Bitstream Vera Sans";
constexpr std::string_view kSerif = "Times New Roman";

constexpr int kTextFont = 0;
constexpr int kSymbolFont = 2;

// The symbol fonts are names only: their characters are drawn through `unicodeOf`.
constexpr StyleDefaults::DrawStyle kDrawStyles[] = {
    {kSans, kTextFont, "Text"},        {kSans, kTextFont, "Text"},
    {kSans, kTextFont, "Text"},        {kSans, kTextFont, "Text"},
    {kSans, kTextFont, "Gray"},        {kSans, kTextFont, "Text"},
    {kSans, kTextFont, "LightGray"},   {kSans, kTextFont, "DarkGray"},
    {kSerif, kTextFont, "Background"}, {kSerif, kTextFont, "Text"},
    {"Ucs_020", kSymbolFont, "Text"},  {"Ucs_021", kSymbolFont, "Text"},
    {"Ucs_030", kSymbolFont, "Text"},  {"Ucs_200", kSymbolFont, "Text"},
    {"Ucs_210", kSymbolFont, "Text"},  {"Ucs_211", kSymbolFont, "Text"},
    {"Ucs_220", kSymbolFont, "Text"},  {"Ucs_221", kSymbolFont, "Text"},
    {"Ucs_251", kSymbolFont, "Text"},  {"Ucs_260", kSymbolFont, "Text"},
    {"Ucs_270", kSymbolFont, "Text"},  {"PragmaticaGTT", kSymbolFont, "Text"},
    {"Symbol", kSymbolFont, "Text"},
};

// Eight of the 24 anchor colours are written out. The other sixteen are empty texts, which leave
// the document's colour alone.
constexpr StyleDefaults kBuiltIn{
    .drawStyles = kDrawStyles,
    .anchorColors =
        {
            "  0,  0,128; 192,192,255",
            "  0,128,  0; 192,255,192",
            "128,  0,  0; 255,192,192",
            "  0,128,128; 192,255,255",
            "128,128,  0; 255,255,192",
            "128,  0,128; 255,192,255",
            "128,128,128; 255,255,255",
            "128,128,128; 255,255,255",
        },
    .markerColors =
        {
            "128,128,  0; 255,255,  0",
            " 64,128, 64; 127,255,127",
            "128, 64, 64; 255,127,127",
            "128,  0,128; 255,  0,255",
            "128,128,128; 255,255,255",
            "128,128, 64; 255,255,128",
            "  0,192,192;   0,255,255",
            "  0,192,192; 192,255,255",
        },
    .namedColors = {"255,255,255; 127,127,127", "0,0,0", "255,0,0", "255,0,0", "255,0,0",
                    "127,127,127", "192,192,192", "64,64,64"},
};

}  // namespace

// The reference and the texts behind it stay valid for the whole run, so a copy of the struct may
// keep its views.
const StyleDefaults& builtInStyleDefaults() {
    return kBuiltIn;
}
