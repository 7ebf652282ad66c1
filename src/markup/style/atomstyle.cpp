// How a style is read from its block in a style sheet. Each reader of a value leaves the "," or
// "}" behind that value unread.

#include "markup/style/atomstyle.h"

#include <algorithm>
#include <span>

#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "markup/sheet/littleparser.h"

namespace {

using Kind = NumberAttr::Kind;

// In the order of the values that they stand for.
constexpr std::string_view kFlagWords[] = {"FALSE", "TRUE", "IGNORE", "TOGGLE"};
constexpr std::string_view kHorizontalWords[] = {"LEFT", "RIGHT", "CENTER", "POINT", "STD"};
constexpr std::string_view kVerticalWords[] = {"TOP", "BOTTOM", "MIDDLE", "BASE", "STD"};
constexpr std::string_view kFillWords[] = {"NO", "SPACE", "ALL", "STD"};

// These two delimiters close a value, while ":" merely parts the positions inside one.
bool endsValue(char delimiter) {
    return delimiter == ',' || delimiter == '}';
}

/// Leaves the field alone when the word is none of `words`.
template <typename Enum>
void choose(Enum& field, std::string_view word, std::span<const std::string_view> words) {
    // The tables hold upper-case words, so raising the word first makes the match ignore case.
    const auto found = std::ranges::find(words, ascii::uppered(word));
    // The index is the enum value, so each table must keep the order of its enum. "toggle" is
    // found at index 3 of kFlagWords and becomes FlagState::Toggle.
    if (found != words.end()) field = static_cast<Enum>(found - words.begin());
}

/// Reads words separated by ":", any of which may be left out, and tells each with its place.
template <typename Receive>
void readPositions(LittleParser& parser, int count, Receive receive) {
    // A place without a word still counts: in ":TRUE" nothing is told for position 0, and TRUE
    // arrives with position 1. Words beyond `count` stay unread, and AtomStyle::read skips them.
    for (int position = 0; position < count; ++position) {
        if (const auto word = parser.getWord()) receive(position, *word);
        const char delimiter = parser.skipToDelimiter();
        if (endsValue(delimiter)) {
            // AtomStyle::read looks for this delimiter to decide whether another attribute
            // follows. If a "}" were swallowed here, it would read on past the end of the block.
            parser.putBack(delimiter);
            return;
        }
    }
}

// Reads an optional mark and then the number. "%" makes it a percentage and "A" an absolute value;
// without a mark the kind is kDefaultKind. So LEFT = 300 adds 300 to the enclosing margin, while
// LEFT = A 300 sets it to 300.
template <auto kField, Kind kDefaultKind>
void readNumber(LittleParser& parser, StyleAttrs& attrs) {
    std::optional<std::string> word = parser.getWord();
    Kind kind = kDefaultKind;
    if (word && (word->starts_with('%') || word->starts_with('A'))) {
        kind = word->starts_with('%') ? Kind::Percent : Kind::Absolute;
        word = parser.getWord();
    }
    // Without a number the field keeps what it had, even if a mark was read.
    if (word) attrs.*kField = NumberAttr{kind, leadingInt(*word)};
}

void readDisplayStyle(LittleParser& parser, StyleAttrs& attrs) {
    // Starts from all flags unset, so that a second DISPLAYSTYLE in the same block replaces the
    // first instead of adding to it.
    attrs.displayStyle = {};
    FlagState state = FlagState::Unset;
    readPositions(parser, BitField8Attr::kCount, [&](int flag, std::string_view word) {
        choose(state, word, kFlagWords);
        attrs.displayStyle.set(flag, state);
    });
}

// Unlike the display flags, the alignment is not reset first. "CENTER:MIDDLE" sets the first two
// positions and leaves both fills as they were.
void readAlignment(LittleParser& parser, StyleAttrs& attrs) {
    enum { kHorizontal, kVertical, kHorizontalFill, kVerticalFill, kCount };
    AtomAlignment& alignment = attrs.alignment;
    readPositions(parser, kCount, [&](int position, std::string_view word) {
        switch (position) {
            case kHorizontal: return choose(alignment.horizontal, word, kHorizontalWords);
            case kVertical: return choose(alignment.vertical, word, kVerticalWords);
            case kHorizontalFill: return choose(alignment.horizontalFill, word, kFillWords);
            case kVerticalFill: return choose(alignment.verticalFill, word, kFillWords);
        }
    });
}

void readBreakEnable(LittleParser& parser, StyleAttrs& attrs) {
    // Cuts the table down to its first two words, so IGNORE and TOGGLE count as unknown here and
    // change nothing.
    const auto falseAndTrue = std::span(kFlagWords).first(2);
    if (const auto word = parser.getWord()) choose(attrs.breakEnable, *word, falseAndTrue);
}

void readColor(LittleParser& parser, StyleAttrs& attrs) {
    // The colour is either read whole or left undefined. Clearing it first keeps an earlier COLOR
    // from surviving a broken one.
    attrs.color = {};
    int rgb[3];
    for (int& component : rgb) {
        // The components are parted by ",", which elsewhere ends a value, so this reader consumes
        // the commas before the second and third component itself.
        if (&component != rgb) {
            const char delimiter = parser.skipToDelimiter(",}");
            // In "COLOR = 10, 20}" the block ends early. The "}" goes back for AtomStyle::read,
            // and the colour stays undefined.
            if (delimiter == '}') parser.putBack(delimiter);
            if (delimiter != ',') return;
        }
        const auto word = parser.getWord();
        if (!word) return;
        component = leadingInt(*word);
    }
    // ColorAttr::rgb takes bytes, so 256 would wrap to 0 if it were not turned away here.
    if (std::ranges::all_of(rgb,
                            [](int component) { return component >= 0 && component <= 255; })) {
        attrs.color = ColorAttr::rgb(rgb[0], rgb[1], rgb[2]);
    }
}

/// A string is read as one, since it may hold delimiters.
void skipWord(LittleParser& parser, StyleAttrs&) {
    parser.getWord();
}

struct ParseActionTableEntry {
    std::string_view keyword;
    void (*read)(LittleParser& parser, StyleAttrs& attrs);
};

// Keywords must be in upper case, because readAttribute raises the word before the lookup. The
// second template argument is the kind of a number without a mark.
constexpr ParseActionTableEntry kParseTable[] = {
    {"SEARCHNAME", skipWord},
    {"DISPLAYBASESTYLE", readNumber<&StyleAttrs::displayBaseStyle, Kind::Absolute>},
    {"DISPLAYSTYLE", readDisplayStyle},
    {"SCALE", readNumber<&StyleAttrs::scale, Kind::Percent>},
    {"LEFT", readNumber<&StyleAttrs::left, Kind::Relative>},
    {"FIRSTLEFT", readNumber<&StyleAttrs::firstLeft, Kind::Relative>},
    {"RIGHT", readNumber<&StyleAttrs::right, Kind::Relative>},
    {"BEFORE", readNumber<&StyleAttrs::before, Kind::Relative>},
    {"AFTER", readNumber<&StyleAttrs::after, Kind::Relative>},
    {"LINESPACE", readNumber<&StyleAttrs::lineSpace, Kind::Relative>},
    {"ALIGNMENT", readAlignment},
    {"BREAKENABLE", readBreakEnable},
    {"COLOR", readColor},
};

void readAttribute(LittleParser& parser, std::string_view keyword, StyleAttrs& attrs) {
    const auto entry =
        std::ranges::find(kParseTable, ascii::uppered(keyword), &ParseActionTableEntry::keyword);
    // Nothing of an unknown attribute is consumed here; the caller skips to the next "," or "}".
    if (entry == std::end(kParseTable)) return;

    const char delimiter = parser.skipToDelimiter("=,}");
    if (delimiter == '=') entry->read(parser, attrs);
    // A keyword without "=" changes nothing, and its delimiter goes back for the caller to find.
    if (endsValue(delimiter)) parser.putBack(delimiter);
}

}  // namespace

bool AtomStyle::read(LittleParser& parser) {
    const std::optional<std::string> name = parser.getWord();
    if (!name) return false;
    name_ = *name;
    if (!parser.skipToDelimiter("{")) return false;

    for (std::string keyword; parser.getNextToken(keyword);) {
        // A delimiter in place of a keyword ends the list, which covers an empty block as well as
        // a comma right before the "}".
        if (parser.tokenKind() == LittleParser::TokenKind::Delimiter) break;
        readAttribute(parser, keyword, *this);
        // Skips whatever the reader left of the value. Finding neither delimiter means that the
        // block was never closed, and the read fails.
        const char delimiter = parser.skipToDelimiter(",}");
        if (delimiter != ',') return delimiter == '}';
    }
    return true;
}
