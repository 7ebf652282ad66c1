#pragma once

#include <string_view>

#include "markup/style/styledefinitionlist.h"

/// The styles that documents can ask for, by name, by colour or by font.
class StyleSheet {
public:
    StyleDefinitionList& styles() { return styles_; }
    const StyleDefinitionList& styles() const { return styles_; }

    /// Null when there is none.
    const AtomStyle* getStyle(std::string_view name) const { return styles_.getStyle(name); }

    /// The style that sets this colour and scales by `scale` percent, made on first request.
    const AtomStyle* getStyle(int red, int green, int blue, int scale);

    /// The style of one of the books' special fonts (see `fonts.h`), made on first request when the
    /// sheet does not define it. Null for a number that is no special font.
    const AtomStyle* getFontStyle(int font);

    // TODO(wire): StyleSheet::read and translate, with the translation, action and event tables

private:
    StyleDefinitionList styles_;
};
