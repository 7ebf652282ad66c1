/*
 * Copies, searches and reads tags with their attributes.
 */
#include "markup/events/tagevent.h"

#include "base/util/ascii.h"
#include "markup/sheet/namevalueblock.h"

TagEvent::TagEvent(int offset, const TagEvent& other)
    : EventBase(offset), attrs_(other.attrs_), name_(other.name_), reference_(other.reference_) {}

const TagAttr* TagEvent::findAttr(std::string_view upperCaseName) const {
    for (const TagAttr& attr : attrs_) {
        // Only the attribute's name is converted, so an argument with lower-case letters finds
        // nothing.
        if (ascii::uppered(attr.name) == upperCaseName) return &attr;
    }
    return nullptr;
}

bool TagEvent::read(LittleParser& parser) {
    return readNamedBlock(parser, name_, [this](const NameValuePair& pair) {
        // Repeated names are all kept in order; `findAttr` gives the first.
        if (pair.value) insertAttr({pair.name, *pair.value});
    });
}
