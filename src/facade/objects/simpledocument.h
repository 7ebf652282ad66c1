#pragma once

#include <string_view>

#include "objects/documents/document.h"

/// A document whose text is in memory.
class SimpleDocument : public Document {
public:
    SimpleDocument(const Object& record, RString text) : Document(record), text_(std::move(text)) {}

    const RString& heldText() const { return text_; }
    RString getDataBuffer() override { return text_; }

private:
    RString text_;
};

/// Lets entry markup be shown like an entry of that book, or of the default one. Never cached.
ObjectPtr getObjectWithText(std::string_view text, std::string_view book = {});
