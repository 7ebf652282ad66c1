/*
 * Switches styles on and off by name; both events use the same lookup, so an end can name the
 * style that its start activated.
 */
#include "markup/actions/styleevents.h"

#include <cstdio>

#include "markup/generator/api.h"
#include "markup/style/fonts.h"
#include "markup/style/stylesheet.h"

namespace {

const AtomStyle* findStyle(StyleSheet& sheet, const std::string& name) {
    if (const AtomStyle* style = sheet.getStyle(name)) return style;
    if (const std::optional<int> font = fontOfStyleName(name)) return sheet.getFontStyle(*font);

    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
    // Tried last, and all three numbers must parse: "ff 80 00" gives 255, 128 and 0, while "ff 80"
    // fills only two and yields null.
    if (std::sscanf(name.c_str(), "%2hhx %2hhx %2hhx", &red, &green, &blue) != 3) return nullptr;
    return sheet.getStyle(red, green, blue, 100);
}

}  // namespace

bool StartStyleEvent::execute(API& api, StyleSheet& sheet) {
    const AtomStyle* style = findStyle(sheet, name);
    return style && api.activateStyle(style);
}

bool EndStyleEvent::execute(API& api, StyleSheet& sheet) {
    const AtomStyle* style = findStyle(sheet, name);
    return style && api.deactivateStyle(style);
}

bool UpdateAtomStyleEvent::execute(API& api, StyleSheet&) {
    return api.updateAtomStyle(offset());
}
