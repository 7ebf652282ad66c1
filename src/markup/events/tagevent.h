#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "markup/events/eventbase.h"

class ExternalReference;
class LittleParser;

struct TagAttr {
    std::string name;
    std::string value;
};

/// A tag with attributes, which a style sheet translates into actions.
class TagEvent final : public EventBase {
public:
    explicit TagEvent(int offset = 0, std::string_view name = {})
        : EventBase(offset), name_(name) {}

    /// A copy at another offset.
    TagEvent(int offset, const TagEvent& other);

    /// The name of an end tag begins with this.
    static constexpr std::string_view getEndTagPrefix() { return "~"; }

    EventType getType() const override { return EventType::Tag; }

    const std::string& name() const { return name_; }

    void insertAttr(TagAttr attr) { attrs_.push_back(std::move(attr)); }
    const std::vector<TagAttr>& attrs() const { return attrs_; }
    int attrCount() const { return static_cast<int>(attrs_.size()); }
    const TagAttr& getAttr(int index) const { return attrs_[index]; }

    /// The first attribute whose name, in upper case, is the given one; null when there is none.
    const TagAttr* findAttr(std::string_view upperCaseName) const;

    /// The record of the anchor that the tag belongs to, or null.
    const ExternalReference* reference() const { return reference_; }
    void setReference(const ExternalReference* reference) { reference_ = reference; }

    /// Reads `name { attribute = value, ... }`. Attributes without a value are dropped.
    bool read(LittleParser& parser);

private:
    std::vector<TagAttr> attrs_;
    std::string name_;
    const ExternalReference* reference_ = nullptr;
};
