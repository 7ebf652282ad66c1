#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "markup/actions/quiz.h"
#include "markup/parser/braceindex.h"
#include "markup/parser/characters.h"
#include "markup/parser/eventwriter.h"

class SourceReader;
struct EntryHeader;

/// The state of one parse of an entry: the open word, the styles that are on, the open tags and the
/// tabs. The parser tells it what the markup says, and it queues the events that follow from that.
class TextComposer {
public:
    /// Tags that cover a stretch of text. A short one ends with its word, a long one at a "}".
    enum class TagType { Anchor, Superscript, Subscript, Underline };

    /// Styles that are on or off, and never nest in themselves.
    enum class Switch { Bold, Italic, Underline, Title, Important, SmallSize };

    /// Queues the events that begin every entry. `source` is only looked at, never moved.
    TextComposer(EventQueue& queue, const SourceReader& source, const EntryHeader& header,
                 bool quiz);

    EventWriter& events() { return events_; }

    // Characters, words and paragraphs.

    void appendChar(FontChar character);
    void appendLineEnd();
    bool followsBlank() const { return blankBefore_; }

    /// What is appended until `endMarkedChar` is drawn in one place.
    void startMarkedChar();

    /// The same, beginning with the character appended last. False when that is no longer pending.
    bool markLastChar();
    void endMarkedChar();

    void endWord();
    void endWordAndParagraph();
    void breakParagraph();

    /// Text has no place between the cells of a table: it is reported and dropped.
    void setBetweenCells(bool between) { betweenCells_ = between; }

    // Styles and tabs.

    void setSwitch(Switch style, bool on);
    void startIndentedBlock();

    /// Also forgets the named tabs.
    void endIndentedBlock();

    /// Defines the tab here, unless it is known, and continues the text at it.
    void useTab(const std::string& name);

    // Tags.

    void openShortTag(TagType type);

    /// Closes an open long tag of the same type first.
    void openLongTag(TagType type);
    bool hasLongTag() const { return !longTags_.empty(); }
    void closeLastLongTag();

    /// The open long anchor may hold a picture reference, which a ";" begins.
    void enterPictureMode() { longAnchor_.pictureMode = true; }
    bool inPictureMode() const { return longAnchor_.pictureMode; }

    /// An anchor that had a picture reference is no link.
    void leavePictureMode(bool hadPicture);

private:
    static constexpr std::size_t kTagTypes = 4;
    static constexpr std::size_t kSwitches = 6;

    struct LongAnchor {
        int start = 0;
        bool infoOnly = false;
        bool pictureMode = false;
        bool hadPicture = false;
    };

    bool isASpace(FontChar character) const;
    void startWord();
    void startNextWord();
    void setFont(int font);
    void startOverlay();
    bool isOn(Switch style) const { return switches_[static_cast<int>(style)]; }
    bool isAnchorOpen() const;

    void closeShortTags();
    void closeLongTag(TagType type);
    void startStyleTag(TagType type);
    void endStyleTag(TagType type);
    bool needOverlayStart(TagType script);
    void addArrowBeforeAnchor();
    void closeLongAnchor();

    EventWriter events_;
    const SourceReader& source_;
    const EntryHeader& header_;

    bool inWord_ = false;
    bool separatorBefore_ = false;
    bool blankBefore_ = false;
    bool betweenCells_ = false;
    int font_ = kBaseFont;

    std::array<bool, kSwitches> switches_{};
    bool indented_ = false;

    std::unordered_set<std::string> knownTabs_;
    std::string tab_;
    bool tabInUse_ = false;

    std::array<bool, kTagTypes> shortTags_{};
    std::vector<TagType> longTags_;
    int shortAnchorStart_ = 0;
    LongAnchor longAnchor_;
    int openOverlayHalves_ = 0;
    std::optional<BraceIndex> braces_;

    std::optional<Quiz> quiz_;
    Quiz::WordRole nextWordRole_{.hidden = true, .title = true};
};
