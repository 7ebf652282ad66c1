#pragma once

#include <string>
#include <string_view>

#include "markup/style/styleattrs.h"

class LittleParser;

/// A style with a name. Style trees tell styles apart by their names, in which case matters.
class AtomStyle : public StyleAttrs {
public:
    explicit AtomStyle(std::string_view name = {}, const StyleAttrs& attrs = StyleAttrs())
        : StyleAttrs(attrs), name_(name) {}

    const std::string& name() const { return name_; }

    /// Reads `name { KEYWORD = value, ... }`. What was read before a failure stays in the style.
    bool read(LittleParser& parser);

private:
    std::string name_;
};
