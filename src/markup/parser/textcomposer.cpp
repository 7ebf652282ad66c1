/*
 * Turns characters and style commands into words, paragraphs, styles and tabs in the event queue.
 * A separator does not end its word at once; a later character does, so blanks and hyphens stay
 * with the word they follow, and flags about the last character carry this from call to call.
 * Characters gather in the writer's pending run, while an event sends that run first. The first
 * character opens a word by itself, and a named tab that is not yet in use is taken up just before
 * it.
 */
#include "markup/parser/textcomposer.h"

#include "base/hooks/messagefactory.h"
#include "markup/actions/styleevents.h"
#include "markup/actions/textevents.h"
#include "markup/events/contentsevent.h"
#include "markup/events/sourcereader.h"
#include "markup/parser/entryheader.h"

namespace {

constexpr std::string_view kDefaultTab = "0";
constexpr std::string_view kIndentedStyle = "EK";
constexpr std::string_view kMarkedCharStyle = "Center";

/// In the order of `TextComposer::Switch`.
constexpr std::string_view kSwitchStyles[] = {"B", "I", "U", "Title", "Important", "SmallSize"};

/// Syllable breaks and stress marks would give the headword away.
bool isQuizHint(FontChar character) {
    constexpr FontChar kDotBelow{0xA3, kDiacriticFont};
    return character == FontChar{'|'} || character == kDotBelow;
}

}  // namespace

TextComposer::TextComposer(EventQueue& queue, const SourceReader& source, const EntryHeader& header,
                           bool quiz)
    : events_(queue), source_(source), header_(header), knownTabs_{std::string(kDefaultTab)} {
    if (quiz) quiz_.emplace();
    events_.add<StartParagraphEvent>();
    events_.add<CreateTabEvent>(kDefaultTab);
}

bool TextComposer::isASpace(FontChar character) const {
    if (character.font != kBaseFont) return false;
    // The hyphen in "well-known" separates, but not one after a blank, as in " -ness", or before a
    // ")", as in "(re-)". The source must already stand behind the hyphen.
    if (character.byte == '-') return !blankBefore_ && source_.peek() != ')';
    return character.byte <= ' ' || character.byte == '/' || character.byte == '\\';
}

void TextComposer::appendChar(FontChar character) {
    if (betweenCells_) {
        if (character.byte == ' ') return;
        messageFactory()->logError("%s - table: falsches Zeichen %c (%d) in Tabelle",
                                   header_.id.c_str(), character.byte, character.byte);
        return;
    }

    const bool separates = isASpace(character);
    const bool isBlank = character == FontChar{' '};
    // "and / or" gives the words "and ", "/ " and "or": the slash ends a word only because a blank
    // stands before it.
    if (separatorBefore_ && (!separates || (!isBlank && blankBefore_))) endWord();
    separatorBefore_ = separates;
    // This comes before the separator is written, so that a short anchor does not cover it.
    if (inWord_ && (separates || character == FontChar{'~'})) closeShortTags();

    startWord();
    setFont(character.font);
    // Only the output lacks the hint; word and font state change as for other characters.
    if (!quiz_ || !isQuizHint(character)) events_.addChar(static_cast<char>(character.byte));
    blankBefore_ = isBlank;
}

void TextComposer::appendLineEnd() {
    separatorBefore_ = inWord_;
    // A line end is a blank inside a word and nothing outside one.
    if (inWord_) appendChar({' '});
}

void TextComposer::setFont(int font) {
    if (font == font_) return;
    // At most one font style is open at a time, and the base font has none.
    if (font_ != kBaseFont) events_.add<EndStyleEvent>(fontStyleName(font_));
    if (font != kBaseFont) events_.add<StartStyleEvent>(fontStyleName(font));
    font_ = font;
}

void TextComposer::startOverlay() {
    events_.add<ContentsEvent>(kStartOverlay, DataFormat::Control);
}

void TextComposer::startMarkedChar() {
    startNextWord();
    events_.add<StartStyleEvent>(kMarkedCharStyle);
    startOverlay();
}

bool TextComposer::markLastChar() {
    const int markOffset = events_.offset();
    // With "abe" begun at 10, "e" is taken out and the offset drops to 12, where the style and the
    // overlay begin. The old offset is put back afterwards for the mark.
    const std::optional<char> last = events_.takeLastChar();
    if (!last) return false;

    events_.add<StartStyleEvent>(kMarkedCharStyle);
    startOverlay();
    events_.addChar(*last);
    events_.setOffset(markOffset);

    // Also over a blank or a hyphen the mark stays in this word, where the overlay is.
    separatorBefore_ = false;
    return true;
}

void TextComposer::endMarkedChar() {
    events_.add<ContentsEvent>(kEndOverlay, DataFormat::Control);
    events_.add<EndStyleEvent>(kMarkedCharStyle);
}

void TextComposer::startWord() {
    if (inWord_ || betweenCells_) return;
    // `breakParagraph` clears `tabInUse_` but keeps the name, so the next word takes up the tab
    // again.
    if (!tabInUse_ && !tab_.empty() && tab_ != kDefaultTab) {
        events_.add<UseTabEvent>(tab_);
        tabInUse_ = true;
    }
    inWord_ = true;
    events_.add<StartWordEvent>();
}

/// Opens the word that a letter appended now would belong to.
void TextComposer::startNextWord() {
    if (separatorBefore_) endWord();
    startWord();
}

void TextComposer::endWord() {
    if (!inWord_) return;
    // This must precede the end event, so that a short anchor ends within its word. As a result
    // only long anchors still count in `isAnchorOpen` below.
    closeShortTags();
    if (quiz_) {
        events_.add<EndWordEvent>(&*quiz_, nextWordRole_);
        // The role of the next word is fixed here, by what is still on at the end of this one.
        nextWordRole_.title = isOn(Switch::Title);
        nextWordRole_.hidden = nextWordRole_.title || isOn(Switch::Bold) || isAnchorOpen();
    } else {
        events_.add<EndWordEvent>();
    }
    inWord_ = false;
    separatorBefore_ = false;
}

void TextComposer::endWordAndParagraph() {
    endWord();
    events_.add<EndParagraphEvent>();
}

void TextComposer::breakParagraph() {
    events_.add<UseTabEvent>(std::string_view());
    tabInUse_ = false;
    endWordAndParagraph();
    events_.add<StartParagraphEvent>();
}

void TextComposer::setSwitch(Switch style, bool on) {
    if (isOn(style) == on) return;
    const int index = static_cast<int>(style);
    // The enum value indexes both arrays, so a new switch needs its style name at the same place.
    switches_[index] = on;
    if (on) {
        events_.add<StartStyleEvent>(kSwitchStyles[index]);
    } else {
        events_.add<EndStyleEvent>(kSwitchStyles[index]);
    }
    if (style == Switch::SmallSize) events_.add<UpdateAtomStyleEvent>();
}

void TextComposer::startIndentedBlock() {
    events_.add<StartStyleEvent>(kIndentedStyle);
    events_.add<UpdateAtomStyleEvent>();
    indented_ = true;
}

void TextComposer::endIndentedBlock() {
    endWord();
    if (indented_) events_.add<EndStyleEvent>(kIndentedStyle);
    indented_ = false;
    // A named tab used after this is created anew; the default one stays known, since the
    // constructor has created it.
    knownTabs_ = std::unordered_set{std::string(kDefaultTab)};
    tab_.clear();
}

void TextComposer::useTab(const std::string& name) {
    endWord();
    tab_ = name;
    if (knownTabs_.insert(name).second) events_.add<CreateTabEvent>(name);
    if (name != kDefaultTab) events_.add<UseTabEvent>(name);
    // Tells `startWord` not to queue the use a second time.
    tabInUse_ = true;
}
