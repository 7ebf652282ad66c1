#include "markup/style/stylesheet.h"

#include <cstdio>

#include "markup/style/fonts.h"

const AtomStyle* StyleSheet::getStyle(int red, int green, int blue, int scale) {
    char name[32];
    std::snprintf(name, sizeof name, "vorbelColor_%02x%02x%02x%d", red & 0xFF, green & 0xFF,
                  blue & 0xFF, scale);
    if (const AtomStyle* style = getStyle(name)) return style;

    StyleAttrs attrs;
    attrs.scale = NumberAttr::percent(scale);
    attrs.color = ColorAttr::rgb(red, green, blue);
    styles_.addStyleDef(name, attrs);
    return getStyle(name);
}

const AtomStyle* StyleSheet::getFontStyle(int font) {
    if (!isSpecialFont(font)) return nullptr;
    const std::string name = fontStyleName(font);
    if (const AtomStyle* style = getStyle(name)) return style;

    styles_.addStyleDef(name, fontStyleAttrs(font));
    return getStyle(name);
}
