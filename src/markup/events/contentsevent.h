#pragma once

#include <string>
#include <string_view>

#include "layout/atoms/atomtypes.h"
#include "markup/events/eventbase.h"

/// Characters of the document, or a control word for the word under construction.
class ContentsEvent final : public EventBase {
public:
    using DataType = DataFormat;

    ContentsEvent(int offset, std::string_view text, DataType dataType = DataType::Text)
        : EventBase(offset), text_(text), dataType_(dataType) {}

    const std::string& text() const { return text_; }
    DataType dataType() const { return dataType_; }

    EventType getType() const override { return EventType::Contents; }
    bool isSplitable() const override { return true; }

    /// A single character and a control word are never cut.
    EventPtr splitAt(int offset, DocumentParser& parser) override;

private:
    std::string text_;
    DataType dataType_;
};
