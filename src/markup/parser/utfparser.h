#pragma once

#include <memory>

#include "markup/events/documentparser.h"
#include "markup/parser/entryheader.h"

class CanvasGenerator;
class TableParser;
class TextComposer;

/// Turns the markup of an entry (docs/formats/entry-markup.md) into text runs and action events,
/// reading no further than the next event needs. Markup is never rejected: faults go to
/// `MessageFactory::logError`, and the parse goes on.
class UTFParser final : public DocumentParser {
public:
    /// In a quiz, the words that would give the headword away are replaced by pictures.
    explicit UTFParser(bool quiz = false);
    ~UTFParser() override;

    /// Events of the parse before must not be executed any more.
    void reset(deletestream& stream) override;
    EventPtr getNextEvent() override;

    int convertToRelOffset(int from, int to) override;
    std::string normalizeDBPosition(std::string_view) override { return {}; }
    std::string normalizePosition(std::string_view) override { return {}; }
    std::string normalizeDBRequest(std::string_view request) override;

    /// Where `normalizeDBRequest` finds the document's base address; may be null.
    void setCanvasInfo(const CanvasGenerator* canvasInfo) { canvasInfo_ = canvasInfo; }

    /// As far as the parse has come. Type, file, id and size survive a `reset`.
    const EntryHeader& header() const { return header_; }

private:
    void parseToken();
    void parseLineEnd();
    void parseTwoByteChar(int lead);
    void appendComposedChar(int code);
    void appendDiacsIfExist();

    void parseShortTag();
    void parseHeaderLine();
    void parseLongTag();
    void parseNamedStyle();
    void parseAnchorOrScript();
    void parseParagraphBreak();
    void parseBlockTag();
    void parseAnchorSuffix();
    void parsePicture();

    bool quiz_;
    bool finished_ = true;
    EntryHeader header_;
    const CanvasGenerator* canvasInfo_ = nullptr;
    std::unique_ptr<TextComposer> text_;
    std::unique_ptr<TableParser> tables_;
};
