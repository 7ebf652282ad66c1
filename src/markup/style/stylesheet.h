#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "markup/sheet/eventdefinition.h"
#include "markup/sheet/translationtable.h"
#include "markup/style/styledefinitionlist.h"

class VariableList;

/// The styles that documents can ask for, by name, by colour or by font, and the rules that turn
/// their tags into actions.
class StyleSheet {
public:
    StyleSheet() = default;

    /// Reads a file. One that cannot be read leaves the sheet empty.
    explicit StyleSheet(const std::string& path);

    StyleDefinitionList& styles() { return styles_; }
    const StyleDefinitionList& styles() const { return styles_; }

    /// Null when there is none.
    const AtomStyle* getStyle(std::string_view name) const { return styles_.getStyle(name); }

    /// The style that sets this colour and scales by `scale` percent, made on first request.
    const AtomStyle* getStyle(int red, int green, int blue, int scale);

    /// The style of one of the books' special fonts (see `fonts.h`), made on first request when the
    /// sheet does not define it. Null for a number that is no special font.
    const AtomStyle* getFontStyle(int font);

    /// Null when there is none.
    const StringTranslationTable* getStringTransTable(std::string_view name) const {
        return translations_.findTable(name);
    }

    /// Adds the sections of a text (docs/formats/style-sheet.md). What cannot be read is skipped.
    void read(std::istream& input);

    /// Adds the tag's attributes to the variables, and appends the actions that it sets off, with
    /// their parameters expanded. False, and nothing changes, when no event matches the tag.
    bool translate(const TagEvent& tag, VariableList& variables,
                   std::vector<ActionDefinition>& actions) const;

private:
    void readSection(std::string_view keyword, LittleParser& parser);

    StringTranslationTableList translations_;
    StyleDefinitionList styles_;
    ActionDefinitionTable actions_;
    EventDefinitionTable events_;
};
