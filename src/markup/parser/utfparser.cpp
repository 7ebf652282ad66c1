/*
 * Turns the bytes of an entry into events, one token at a time. `getNextEvent` runs `parseToken`
 * until the queue has something to hand out; plain characters, line ends and two-byte codes are
 * dealt with here, while the at sign and the backslash lead to the tag handlers in
 * utfparsertags.cpp. Both sides write through one `TextComposer` and share its event offset, the
 * source and the header. `reset` builds the composer and the table parser, so it must come before
 * the parse; until then `finished_` keeps the loop from running.
 */
#include "markup/parser/utfparser.h"

#include "base/encoding/bookcode.h"
#include "base/encoding/ucsutf.h"
#include "markup/parser/requestaddress.h"
#include "markup/parser/tableparser.h"
#include "markup/parser/textcomposer.h"
#include "view/drawing/canvasgenerator.h"

namespace {

constexpr int kUnitSeparator = 0x1F;

}  // namespace

UTFParser::UTFParser(bool quiz) : quiz_(quiz) {}

UTFParser::~UTFParser() = default;

void UTFParser::reset(deletestream& stream) {
    DocumentParser::reset(stream);
    for (std::string* field :
         {&header_.commentaryLine, &header_.copyright, &header_.color, &header_.wave}) {
        field->clear();
    }
    text_ = std::make_unique<TextComposer>(queue(), source(), header_, quiz_);
    // Works on the composer just made, so the order of these two lines counts.
    tables_ = std::make_unique<TableParser>(source(), *text_, header_);
    finished_ = false;
}

EventPtr UTFParser::getNextEvent() {
    while (queue().empty() && !finished_) {
        parseToken();
    }
    return DocumentParser::getNextEvent();
}

int UTFParser::convertToRelOffset(int from, int to) {
    if (!hasSource() || from < 0 || to < from) return -1;
    return static_cast<int>(SourceReader(source().text(), from).take(to - from).size());
}

std::string UTFParser::normalizeDBRequest(std::string_view request) {
    if (!canvasInfo_) return std::string(request);
    return resolveRequest(canvasInfo_->getInfo(CanvasGenerator::base), request);
}

void UTFParser::parseToken() {
    // Set before the byte is read: events then carry the start of their token, and `tagSoFar` cuts
    // out a tag's markup from here.
    text_->events().setOffset(source().position());
    const int byte = getStreamChar();
    switch (byte) {
        case SourceReader::kEnd:
            text_->endWordAndParagraph();
            finished_ = true;
            return;
        case kUnitSeparator: return;
        case '\r':
        case '\n': return parseLineEnd();
        case '@': return parseShortTag();
        case '\\': return parseLongTag();
        case '|': return text_->appendChar({kMiddleDot});
        case '~': return text_->appendChar({kNoBreakSpace});
        case '}':
            // With no long tag open, the brace falls through and is shown as a character.
            if (text_->hasLongTag()) return text_->closeLastLongTag();
            break;
        case ';':
            if (text_->inPictureMode()) return parseAnchorSuffix();
            break;
    }
    if (bookcode::isLead(byte)) return parseTwoByteChar(byte);
    text_->appendChar({static_cast<unsigned char>(byte)});
}

void UTFParser::parseLineEnd() {
    // `parseToken` has read the first byte of the run, so CR LF CR LF makes one line end, and none
    // at the end of the text.
    source().takeWhile("\r\n");
    if (!source().atEnd()) text_->appendLineEnd();
}

void UTFParser::parseTwoByteChar(int lead) {
    const int trail = source().get();
    if (trail == SourceReader::kEnd) return;
    if (lead == bookcode::kLatin1Lead) {
        text_->appendChar({translateWindowsAnsiToStandard(trail)});
        text_->events().countEscape();
        return;
    }

    const int code = bookcode::decode(lead, trail);
    if (isComposedCode(code) || isMarkedGreekCode(code)) {
        appendComposedChar(code);
    } else if (isDiacriticCode(code)) {
        // The two bytes are already read, so a diacritic is dropped when the last character cannot
        // be marked.
        if (!text_->markLastChar()) return;
        text_->appendChar(diacriticOfCode(code));
        appendDiacsIfExist();
        text_->endMarkedChar();
    } else if (const std::optional<FontChar> character = charOfCode(code)) {
        text_->appendChar(*character);
    }
}

void UTFParser::appendComposedChar(int code) {
    long base = code;
    long marks[2] = {};
    C_UCS_UTF::Decompose(&base, &marks[0], &marks[1]);

    text_->startMarkedChar();
    text_->appendChar(baseCharOfCode(static_cast<int>(base)));
    for (const long mark : marks) {
        for (const FontChar diacritic : diacriticsOfMark(mark))
            text_->appendChar(diacritic);
    }
    appendDiacsIfExist();
    text_->endMarkedChar();
}

void UTFParser::appendDiacsIfExist() {
    for (;;) {
        text_->events().setOffset(source().position());
        // Looks at two bytes without taking them, so that whatever is no diacritic stays for
        // `parseToken`.
        const std::string_view next = source().rest();
        if (next.size() < 2 || !bookcode::isLead(next[0])) return;
        const int code = bookcode::decode(next[0], next[1]);
        if (!isDiacriticCode(code)) return;
        source().skip(2);
        text_->appendChar(diacriticOfCode(code));
    }
}
