/*
 * Opens and closes the tags that cover a stretch of text, and queues their styles and anchors.
 * Short anchors and scripts are flags that last no longer than their word; long tags are a list
 * with at most one entry of a type, closed by request or by a new long tag of that type. An anchor
 * is queued only at its end, with the start offset remembered from its opening. Superscript and
 * subscript share a counter that joins two neighbouring scripts in one overlay.
 */
#include <algorithm>
#include <utility>

#include "base/hooks/textviewerfactory.h"
#include "markup/actions/anchorevents.h"
#include "markup/actions/styleevents.h"
#include "markup/events/contentsevent.h"
#include "markup/events/sourcereader.h"
#include "markup/parser/textcomposer.h"

namespace {

using TagType = TextComposer::TagType;

constexpr FontChar kUpArrow{0xAD, kGreekFont};

std::string_view scriptStyle(TagType script) {
    return script == TagType::Superscript ? "Sup" : "Sub";
}

bool editionShowsLink(std::string_view markup) {
    const TextviewerFactory& edition = *textviewerFactory();
    // A link is dropped only if all three tests fail: media are limited, nothing but pictures or
    // text is supported, and the markup holds the key.
    return !edition.supportLimitedMedia() || edition.supportOtherMediaThanPicturesOrText() ||
           markup.find("AUSSPRACHE=") == std::string_view::npos;
}

}  // namespace

bool TextComposer::isAnchorOpen() const {
    return shortTags_[static_cast<int>(TagType::Anchor)] ||
           std::count(longTags_.begin(), longTags_.end(), TagType::Anchor) != 0;
}

void TextComposer::openShortTag(TagType type) {
    if (shortTags_[static_cast<int>(type)]) return;
    // This must come before the flag is set, since ending the previous word would close the new
    // tag at once.
    startNextWord();
    shortTags_[static_cast<int>(type)] = true;
    if (type != TagType::Anchor) return startStyleTag(type);

    shortAnchorStart_ = events_.offset();
    addArrowBeforeAnchor();
}

void TextComposer::closeShortTags() {
    const auto close = [this](TagType type) {
        return std::exchange(shortTags_[static_cast<int>(type)], false);
    };
    if (close(TagType::Anchor)) {
        events_.addEvent(
            std::make_unique<AddAnchorEvent>(shortAnchorStart_, events_.offset(), false));
    }
    for (const TagType script : {TagType::Superscript, TagType::Subscript}) {
        if (close(script)) endStyleTag(script);
    }
}

void TextComposer::openLongTag(TagType type) {
    closeLongTag(type);
    longTags_.push_back(type);
    if (type != TagType::Anchor) return startStyleTag(type);

    // The fresh value also clears the picture state of an earlier anchor.
    longAnchor_ = {.start = events_.offset(), .infoOnly = source_.peek() == ';'};
    // An anchor that begins with ";" opens no word and gets no arrow.
    if (longAnchor_.infoOnly) return;
    startWord();
    addArrowBeforeAnchor();
}

void TextComposer::closeLastLongTag() {
    // The end of a long anchor is read from this offset. A long tag must be open, as `back()` is
    // undefined on an empty list.
    events_.setOffset(source_.position());
    closeLongTag(longTags_.back());
}

void TextComposer::closeLongTag(TagType type) {
    if (std::erase(longTags_, type) == 0) return;
    if (type == TagType::Anchor) return closeLongAnchor();
    endStyleTag(type);
}

void TextComposer::closeLongAnchor() {
    const LongAnchor anchor = std::exchange(longAnchor_, {});
    const int end = events_.offset();
    if (anchor.hadPicture) return;
    if (!editionShowsLink(source_.text().substr(anchor.start, end - anchor.start))) return;
    events_.addEvent(std::make_unique<AddAnchorEvent>(anchor.start, end, anchor.infoOnly));
}

void TextComposer::leavePictureMode(bool hadPicture) {
    longAnchor_.pictureMode = false;
    longAnchor_.hadPicture = hadPicture;
}

void TextComposer::addArrowBeforeAnchor() {
    if (!textviewerFactory()->upArrowBeforeAnchor()) return;
    const bool important = isOn(Switch::Important);
    // The arrow is drawn without this style, which is put back only if it was on.
    setSwitch(Switch::Important, false);
    appendChar(kUpArrow);
    setSwitch(Switch::Important, important);
}

void TextComposer::startStyleTag(TagType type) {
    // The tag shares its state with the switch, so its end also turns off an underline set through
    // `setSwitch`.
    if (type == TagType::Underline) return setSwitch(Switch::Underline, true);
    if (needOverlayStart(type)) {
        // For a superscript with a subscript right behind it the count runs 2, 1, 0: the second
        // start finds 1 and opens no other overlay, and the second end reaches 0.
        openOverlayHalves_ = 2;
        startNextWord();
        startOverlay();
    }
    events_.add<StartStyleEvent>(scriptStyle(type));
}

void TextComposer::endStyleTag(TagType type) {
    if (type == TagType::Underline) return setSwitch(Switch::Underline, false);
    events_.add<EndStyleEvent>(scriptStyle(type));
    if (openOverlayHalves_ > 0 && --openOverlayHalves_ == 0 && inWord_) {
        events_.add<ContentsEvent>(kEndOverlay, DataFormat::Control);
    }
}

/// Whether the opposite script follows directly, so that the two stand one above the other.
bool TextComposer::needOverlayStart(TagType script) {
    if (openOverlayHalves_ != 0) return false;
    // Built on first need and kept for later calls, so the source text must stay the same.
    if (!braces_) braces_.emplace(source_.text());
    // The source must stand inside the braces of the script that is being opened.
    const std::optional<int> closer = braces_->findCloser(source_.position());
    const std::string_view opposite = script == TagType::Superscript ? "\\sub" : "\\sup";
    return closer && source_.text().substr(*closer + 1).starts_with(opposite);
}
