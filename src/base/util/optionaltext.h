#pragma once

#include <string>
#include <string_view>

/// A text parameter that may be null: takes a C string, a string, a view or `nullptr`. A null text
/// reads as empty. Like a view, it owns nothing.
class OptionalText {
public:
    constexpr OptionalText() = default;
    constexpr OptionalText(const char* text) : text_(text ? text : ""), present_(text != nullptr) {}
    constexpr OptionalText(std::string_view text) : text_(text), present_(true) {}
    OptionalText(const std::string& text) : text_(text), present_(true) {}

    /// False for null, true for every text, also the empty one.
    constexpr explicit operator bool() const { return present_; }
    constexpr bool empty() const { return text_.empty(); }
    constexpr std::string_view view() const { return text_; }
    std::string str() const { return std::string(text_); }

private:
    std::string_view text_;
    bool present_ = false;
};
