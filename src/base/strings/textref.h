#pragma once

#include <string_view>
#include <type_traits>

/// Any of our ways to hold text: a C string, a view, `std::string`, `RString` or `OurCString`.
template <class T>
concept TextLike = std::is_convertible_v<const T&, std::string_view>;

/// A text parameter. It is a `string_view` that can also be made from unsigned bytes and from a
/// null pointer, which gives an empty text.
class TextRef : public std::string_view {
public:
    constexpr TextRef() = default;
    constexpr TextRef(const char* text)
        : std::string_view(text ? std::string_view(text) : std::string_view()) {}
    TextRef(const unsigned char* text) : TextRef(reinterpret_cast<const char*>(text)) {}
    constexpr TextRef(std::nullptr_t) {}
    constexpr TextRef(const char* bytes, std::size_t length) : std::string_view(bytes, length) {}

    template <TextLike Text>
    requires std::is_class_v<Text>
    constexpr TextRef(const Text& text) : std::string_view(viewOf(text)) {}

    constexpr bool isNull() const { return data() == nullptr; }

    /// The text as a C string would hold it: up to its first NUL.
    constexpr std::string_view untilNul() const { return substr(0, find('\0')); }

private:
    static constexpr std::string_view viewOf(std::string_view text) { return text; }
};
