#pragma once

#include <string>
#include <string_view>

#include "markup/events/eventbase.h"
#include "markup/events/sourcereader.h"

class deletestream;
class ProgressBase;

/// A source of parse events, with a queue of those that are parsed but not yet taken.
class DocumentParser {
public:
    DocumentParser() = default;
    DocumentParser(const DocumentParser&) = delete;
    DocumentParser& operator=(const DocumentParser&) = delete;
    virtual ~DocumentParser() = default;

    /// Drops all queued events and begins a parse at the stream's position. The text ends at its
    /// first NUL. The stream is not moved, and must live until the parse is over.
    virtual void reset(deletestream& stream);

    /// Null when no event is left.
    virtual EventPtr getNextEvent();

    /// Both make the event the next one, and ignore null.
    void putBack(EventPtr event);
    void pushEvent(EventPtr event) { putBack(std::move(event)); }

    /// The offset of the event that `getNextEvent` would give, or that of `AtomPosition::ENDOFALL`.
    int nextEventOffset();

    /// How many characters the source bytes from `from` up to `to` stand for; -1 when unknown.
    virtual int convertToRelOffset(int from, int to) = 0;

    virtual std::string normalizeDBPosition(std::string_view position) = 0;
    virtual std::string normalizePosition(std::string_view position) = 0;

    /// The request, resolved against the document's base address.
    virtual std::string normalizeDBRequest(std::string_view request) = 0;

    /// The receiver may be null.
    void setProgress(ProgressBase* progress) { progress_ = progress; }

protected:
    void addEvent(EventPtr event) { queue_.push_back(std::move(event)); }

    /// `SourceReader::get`, with a report to the progress receiver.
    int getStreamChar() {
        const int byte = source_.get();
        if (progress_) reportProgress();
        return byte;
    }

    bool hasSource() const { return source_.text().data() != nullptr; }
    SourceReader& source() { return source_; }
    EventQueue& queue() { return queue_; }

private:
    void reportProgress();

    EventQueue queue_;
    SourceReader source_;
    ProgressBase* progress_ = nullptr;
};
