/*
 * Fills a style list with the styles that need no style sheet. Each one is put together as a
 * temporary by chained calls, of which a later one overrides an earlier one, and is then copied
 * into the list. Attributes that a chain does not touch stay unset and come from the enclosing
 * style. The document, named and tag styles go in first, followed by one style for each built-in
 * font.
 */
#include "markup/style/builtinstyles.h"

#include <string>
#include <string_view>

#include "markup/style/fonts.h"
#include "markup/style/styledefinitionlist.h"

namespace {

/// Builds a style, one attribute after the other.
class Style : public AtomStyle {
public:
    using AtomStyle::AtomStyle;

    /// Plain, left-aligned text in the given base style, without margins or spacing.
    Style& plainText(int baseStyle) {
        displayBaseStyle = NumberAttr::absolute(baseStyle);
        // Absolute zeros cut the text off from the margins and spacing around it; unset ones would
        // let them through.
        left = firstLeft = right = before = after = lineSpace = NumberAttr::absolute(0);
        breakEnable = FlagState::False;
        // Three letters settle bold, underline and italic. The other five flags and the vertical
        // alignment remain unset.
        return flags("FFF").aligned(HAlignType::Left);
    }

    /// One letter for each flag from bold on: true, false, or a dash for unset.
    Style& flags(std::string_view states) {
        // The place of a letter is the number of its flag: "--T" sets flag 2, italic, and
        // "-------T" sets flag 7, superscript. A dash keeps what an earlier call set, so "--T"
        // after plainText leaves bold and underline false. There may be at most eight letters.
        int index = 0;
        for (const char state : states) {
            if (state != '-') {
                displayStyle.set(index, state == 'T' ? FlagState::True : FlagState::False);
            }
            ++index;
        }
        return *this;
    }

    Style& inheritedMargins() {
        // Relative zero adds nothing to the enclosing margin and so passes it on. This has to
        // follow plainText, which would set both margins back to absolute zero.
        left = right = NumberAttr::relative(0);
        return *this;
    }

    Style& with(NumberAttr StyleAttrs::*number, int value) {
        // The value is stored as absolute. The firstLeft of 500 in "UTF" thus indents a first line
        // by five blanks, whatever surrounds it.
        this->*number = NumberAttr::absolute(value);
        return *this;
    }

    Style& scaled(int percent) {
        // The percentage applies to the enclosing scale, so 70 inside a scale of 50 gives 35.
        scale = NumberAttr::percent(percent);
        return *this;
    }

    Style& aligned(HAlignType horizontal) {
        alignment.horizontal = horizontal;
        return *this;
    }

    Style& aligned(VAlignType vertical) {
        alignment.vertical = vertical;
        return *this;
    }

    Style& colored(int red, int green, int blue) {
        color = ColorAttr::rgb(red, green, blue);
        return *this;
    }
};

void add(StyleDefinitionList& list, std::initializer_list<Style> styles) {
    for (const Style& style : styles) {
        // The list makes its own copy, so the temporaries in the braces may end with the call.
        list.addStyleDef(style);
    }
}

/// The styles that a whole document is set in.
void addDocumentStyles(StyleDefinitionList& list) {
    add(list, {
                  Style("UTF")
                      .plainText(0)
                      .inheritedMargins()
                      .with(&Style::firstLeft, 500)
                      .with(&Style::before, 50)
                      .with(&Style::after, 50),
                  Style("UTFSizeable")
                      .plainText(0)
                      .inheritedMargins()
                      .with(&Style::after, 30)
                      .with(&Style::lineSpace, 20),
                  Style("ScreenTitle").plainText(3).flags("T").colored(53, 68, 88),
                  Style("PreviewTooltipText").plainText(1),
                  Style("KelvoContext").plainText(1),
                  Style("WordAbbreviationTooltipText").plainText(1),
                  Style("ToolTipText").plainText(1),
              });

    // Black is set explicitly, since an undefined colour would be taken from the enclosing style.
    const Style item = Style("ListboxItem").plainText(1).colored(0, 0, 0);
    list.addStyleDef(item);
    // Both bounds are included, which gives "ListboxItem4" to "ListboxItem100", 97 styles with the
    // same attributes as the plain one.
    for (int number = globalMinListStyleNr; number <= globalMaxListStyleNr; ++number) {
        list.addStyleDef(item.name() + std::to_string(number), item);
    }
}

// "Tree" and "Ueber" set nothing, so text in them looks like the text around it, but a lookup of
// either name still finds a style.
void addNamedStyles(StyleDefinitionList& list) {
    add(list, {
                  Style("UE").plainText(1).flags("--T").colored(1, 0, 220),
                  Style("ADD").plainText(1).flags("--T").colored(181, 41, 41),
                  Style("BrightUp").flags("TFF"),
                  Style("SelectedColor1").colored(182, 194, 220),
                  Style("SelectedColor2").colored(0, 0, 0),
                  Style("MediaText").plainText(2).scaled(70),
                  Style("AdditionalInfo").plainText(0),
                  Style("WebLink").flags("FTFFT").colored(0, 0, 192),
                  Style("Tree"),
                  Style("Ueber"),
              });
}

// These styles set little, so that they can be nested. "EK" makes a hanging indent: its first line
// starts at 300 - 300 = 0, and the following lines at 300.
void addTagStyles(StyleDefinitionList& list) {
    add(list,
        {
            Style("Title"),
            Style("EK").with(&Style::left, 300).with(&Style::firstLeft, -300).colored(0, 0, 100),
            Style("B").flags("T"),
            Style("I").flags("--T"),
            Style("U").flags("-T"),
            Style("Sup").flags("-------T"),
            Style("Sub").flags("------T"),
            Style("Left").aligned(HAlignType::Left),
            Style("Right").aligned(HAlignType::Right),
            Style("Center").aligned(HAlignType::Center),
            Style("Top").aligned(VAlignType::Top),
            Style("Middle").aligned(VAlignType::Middle),
            Style("Bottom").aligned(VAlignType::Bottom),
            Style("Important").flags("FFF").colored(255, 0, 0),
            Style("Red").colored(128, 0, 0),
            Style("SmallSize").scaled(85),
        });
}

}  // namespace

void utfStyleInit(StyleDefinitionList& list) {
    addDocumentStyles(list);
    addNamedStyles(list);
    addTagStyles(list);
    for (const BuiltInFont& builtIn : builtInFonts()) {
        list.addStyleDef(fontStyleName(builtIn.font), fontStyleAttrs(builtIn.font));
    }
}
