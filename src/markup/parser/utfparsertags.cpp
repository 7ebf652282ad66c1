/*
 * Carries out the tags behind an at sign or a backslash, whose first byte `parseToken` has already
 * read. Each handler takes the rest of its tag from the source, then sets switches or opens tags
 * in the composer, fills the header, or adds events itself. A tag opened with a brace is not
 * closed here: its contents go through `parseToken` like other text, and the "}" met there closes
 * it. The event offset stays at the start of the tag unless a handler moves it.
 */
#include "base/encoding/bookcode.h"
#include "base/hooks/messagefactory.h"
#include "base/hooks/textviewerfactory.h"
#include "markup/actions/anchorevents.h"
#include "markup/actions/styleevents.h"
#include "markup/parser/picturereference.h"
#include "markup/parser/tableparser.h"
#include "markup/parser/textcomposer.h"
#include "markup/parser/utfparser.h"

namespace {

using Switch = TextComposer::Switch;
using TagType = TextComposer::TagType;

constexpr std::string_view kLineEnds = "\r\n";
constexpr std::size_t kMaxTabNameLength = 9;

// A row sets all three switches, so a new face replaces the one before it completely.
struct Face {
    int tag;
    bool bold;
    bool italic;
    bool title;
};

// 5, 6, 8 and 9 are missing because they turn one switch on or off and leave the face alone.
constexpr Face kFaces[] = {
    {'0', false, false, false}, {'1', true, false, true},  {'2', false, true, false},
    {'3', true, true, false},   {'4', true, false, false}, {'7', true, false, false},
};

/// The text up to the next "}", which stays unread. An at sign or a lead byte gives way to the byte
/// behind it, even to a "}".
std::string readBraced(SourceReader& source) {
    std::string text;
    while (!source.atEnd() && source.peek() != '}') {
        int byte = source.get();
        // `a@}b}` yields "a}b" and stops at the last brace. Of a two-byte character, the trail
        // byte alone is kept.
        if (byte == '@' || bookcode::isLead(byte)) byte = source.get();
        if (byte != SourceReader::kEnd) text += static_cast<char>(byte);
    }
    return text;
}

/// The byte that ends the name is lost, be it the "}" or the first one too many.
std::string readTabName(SourceReader& source) {
    // The brace is looked for in the first 9 bytes. In `abc}` it is at 3, and "abc" is taken;
    // behind a name of 9 bytes it is not found, 9 bytes are taken, and the skip below still drops
    // the brace.
    const std::size_t brace = source.rest().substr(0, kMaxTabNameLength).find('}');
    std::string name(source.take(std::min(brace, kMaxTabNameLength)));
    source.skip();
    return name;
}

bool editionShowsPicture(const PictureReference& picture) {
    const TextviewerFactory& edition = *textviewerFactory();
    return !edition.supportLimitedMedia() || picture.mode.empty() ||
           edition.isEnabledMedia(std::string(picture.mode).c_str());
}

/// The markup from the start of the current tag up to where the source stands.
std::string_view tagSoFar(const SourceReader& source, TextComposer& text) {
    // The offset must not lie beyond the position, or `substr` throws.
    return source.text().substr(0, source.position()).substr(text.events().offset());
}

}  // namespace

void UTFParser::parseShortTag() {
    const int tag = source().get();
    for (const Face& face : kFaces) {
        if (face.tag != tag) continue;
        text_->setSwitch(Switch::Bold, face.bold);
        text_->setSwitch(Switch::Italic, face.italic);
        text_->setSwitch(Switch::Title, face.title);
        return;
    }
    switch (tag) {
        case SourceReader::kEnd: return;
        case '5':
        case '6': return text_->setSwitch(Switch::Important, tag == '5');
        case '8':
        case '9': return text_->setSwitch(Switch::SmallSize, tag == '8');
        case 'C': return parseHeaderLine();
        case 'S': return text_->openShortTag(TagType::Anchor);
        // Any other byte stands for itself, so `@@` shows one at sign.
        default: return text_->appendChar({static_cast<unsigned char>(tag)});
    }
}

void UTFParser::parseHeaderLine() {
    source().takeUntil(kLineEnds);
    // The line is handed over with its tag, as `tagSoFar` begins at the at sign.
    header_.readLine(tagSoFar(source(), *text_));
    // Behind a blank the line end is swallowed with the header line; otherwise it stays unread and
    // `parseLineEnd` handles it.
    if (text_->followsBlank()) source().takeWhile(kLineEnds);
}

void UTFParser::parseLongTag() {
    const int tag = source().get();
    switch (tag) {
        case SourceReader::kEnd: return;
        case 'F': return parseNamedStyle();
        case 's': return parseAnchorOrScript();
        case '\\': return parseParagraphBreak();
        case 'e': return parseBlockTag();
        case 't': return tables_->parseTableTag();
        case 'S':
            if (!source().accept("{")) return;
            text_->openLongTag(TagType::Anchor);
            // From now on a ";" is no text but leads `parseToken` to `parseAnchorSuffix`.
            return text_->enterPictureMode();
        case 'u':
            if (source().get() == '{') text_->openLongTag(TagType::Underline);
            return;
        case 'w':
            source().takeUntil("}");
            source().skip();
            // Taken after the skip, so the header gets the whole tag, from the backslash to the
            // closing brace.
            header_.wave = tagSoFar(source(), *text_);
            return;
        case '\'':
        case '~':
        case ',': break;
        default:
            messageFactory()->logError("%s - unbekanntes Tag \\%c (%d), \\ wird ignoriert",
                                       header_.id.c_str(), tag, tag);
    }
    // Gives the byte back, to be read as a token of its own: `\~` becomes a no-break space, and an
    // unknown `\x` is logged and shows "x". The end of the text has returned above, so there is a
    // byte to step back over.
    source().skip(-1);
}

void UTFParser::parseNamedStyle() {
    if (!source().accept("{")) return;
    const std::string contents = readBraced(source());
    source().skip();

    // `_red:1` and `_red` start the style "red", `red_` ends it. For the end, the last character
    // is cut off whatever it is; the test for an empty name keeps `size() - 1` from wrapping
    // around.
    const std::string_view name = std::string_view(contents).substr(0, contents.find(':'));
    if (name.starts_with('_')) {
        text_->events().add<StartStyleEvent>(name.substr(1));
    } else {
        text_->events().add<EndStyleEvent>(name.substr(0, name.empty() ? 0 : name.size() - 1));
    }
}

void UTFParser::parseAnchorOrScript() {
    if (source().get() == '{') return text_->openLongTag(TagType::Anchor);

    // The byte behind the "s" has been used up by the test for a brace; the one after it selects,
    // with "b" for subscript and anything else for superscript.
    const int selector = source().get();
    if (selector == SourceReader::kEnd) return;
    const TagType script = selector == 'b' ? TagType::Subscript : TagType::Superscript;
    if (source().accept("{")) return text_->openLongTag(script);
    text_->openShortTag(script);
}

void UTFParser::parseParagraphBreak() {
    source().takeWhile(kLineEnds);
    if (source().atEnd()) return;
    // Moves the offset behind the line ends, so that the new paragraph starts at its own text and
    // not at the tag.
    text_->events().setOffset(source().position());
    text_->breakParagraph();
}

void UTFParser::parseBlockTag() {
    switch (source().get()) {
        case 'k': text_->startIndentedBlock(); break;
        case 'e': text_->endIndentedBlock(); break;
        case 'y': text_->endWord(); break;
        case 'b':
            // Passes over the opening brace without checking it.
            source().skip();
            text_->useTab(readTabName(source()));
            break;
    }
    source().accept(" ");
}

/// From the first ";" of a picture anchor up to its "}". None of it is shown as text.
void UTFParser::parseAnchorSuffix() {
    const bool isPicture = source().accept(".I");
    if (isPicture) parsePicture();
    // Leaves the "}" unread, so that the next token closes the anchor.
    readBraced(source());
    text_->leavePictureMode(isPicture);
}

void UTFParser::parsePicture() {
    const std::optional<PictureReference> picture = readPictureReference(source());
    if (!picture) return;
    // Ends the word even if the edition then hides the picture.
    text_->endWord();
    if (!editionShowsPicture(*picture)) return;

    // The token began at the ";", so with that at 40 the picture starts at 41.
    EventWriter& events = text_->events();
    events.addEvent(std::make_unique<CreatePictureEvent>(
        events.offset() + 1, source().position(), picture->name, picture->sound, picture->mode));
}
