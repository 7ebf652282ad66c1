/*
 * Reads the sections of a style sheet into tables, then answers requests for styles and turns tags
 * into actions. Styles for a colour or a special font are built when first asked for and stored
 * under a derived name, so the next request finds the same one.
 */
#include "markup/style/stylesheet.h"

#include <cstdio>
#include <sstream>

#include "base/files/wholefile.h"
#include "base/util/ascii.h"
#include "markup/events/tagevent.h"
#include "markup/sheet/littleparser.h"
#include "markup/sheet/preprocessor.h"
#include "markup/style/fonts.h"
#include "markup/variablelist.h"

StyleSheet::StyleSheet(const std::string& path) {
    std::istringstream input(readWholeFile(path, kTextFileLimit).value_or(""));
    read(input);
}

const AtomStyle* StyleSheet::getStyle(int red, int green, int blue, int scale) {
    char name[32];
    // The name is the cache key: 181, 41, 41 at 100 percent gives "vorbelColor_b52929100". The
    // masks hold each component to two digits, so even the longest int as scale fits into the 32
    // bytes.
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
    // A definition from the sheet takes precedence over the generated one.
    if (const AtomStyle* style = getStyle(name)) return style;

    styles_.addStyleDef(name, fontStyleAttrs(font));
    return getStyle(name);
}

void StyleSheet::read(std::istream& input) {
    const PreProcessor preprocessor(nullptr, &translations_);
    LittleParser parser(input, true);
    parser.setPreProcessor(&preprocessor);
    // A token that is no section keyword is passed over, so reading picks up again at the next
    // keyword after a broken section.
    for (std::string token; parser.getNextToken(token);) {
        readSection(ascii::uppered(token), parser);
    }
}

void StyleSheet::readSection(std::string_view keyword, LittleParser& parser) {
    if (keyword == "STRINGTRANSLATIONLIST") {
        translations_.readTable(parser);
    } else if (keyword == "STYLE") {
        styles_.readStyle(parser);
    } else if (keyword == "ACTION") {
        if (ActionDefinition action; action.read(parser)) actions_[action.name()] = action;
    } else if (keyword == "EVENT") {
        // The event is read with the actions gathered so far, so the order of the sections
        // matters.
        if (EventDefinition event; event.read(parser, actions_)) events_.add(event);
    }
}

bool StyleSheet::translate(const TagEvent& tag, VariableList& variables,
                           std::vector<ActionDefinition>& actions) const {
    const std::vector<const EventDefinition*> events = events_.getEventDefinitions(tag);
    // Leaving before the loop below is what keeps the variables unchanged when nothing matches.
    if (events.empty()) return false;

    for (const TagAttr& attr : tag.attrs()) {
        // The attributes must be in place before getActions runs, since the preprocessor it is
        // given works with these variables.
        variables.addVariable(attr.name, attr.value, false);
    }
    const PreProcessor preprocessor(&variables, &translations_);
    for (const EventDefinition* event : events) {
        event->getActions(preprocessor, actions);
    }
    return true;
}
