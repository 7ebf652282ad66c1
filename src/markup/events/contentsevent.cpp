/*
 * Cuts a text event in two at a source offset.
 */
#include "markup/events/contentsevent.h"

#include "markup/events/documentparser.h"

EventPtr ContentsEvent::splitAt(int offset, DocumentParser& parser) {
    if (dataType_ == DataType::Control || text_.size() <= 1) return nullptr;

    const int index = parser.convertToRelOffset(this->offset(), offset);
    if (index < 0 || index > std::ssize(text_)) return nullptr;

    // Copied before the text is shortened: "house" at index 2 becomes "ho" and "use".
    auto rest = std::make_unique<ContentsEvent>(offset, std::string_view(text_).substr(index));
    text_.resize(index);
    return rest;
}
