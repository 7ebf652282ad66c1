#pragma once

#include <cstdint>
#include <iosfwd>

#include "base/strings/rstring.h"

/// The 32-bit id of an object. It converts to and from its number.
class ObjectID {
public:
    constexpr ObjectID() = default;

    template <class Number>
    requires std::is_integral_v<Number>
    constexpr ObjectID(Number id) : id_(static_cast<std::uint32_t>(id)) {}

    /// Reads "0x" and hexadecimal digits, or else a signed decimal number, ignoring what follows.
    /// 0 when the text begins with neither.
    template <TextLike Text>
    ObjectID(const Text& text) : id_(parse(text)) {}

    constexpr std::uint32_t id() const { return id_; }
    constexpr operator std::uint32_t() const { return id_; }

    /// "0x" and eight lower-case hexadecimal digits.
    RString IDString() const;

private:
    static std::uint32_t parse(TextRef text);

    std::uint32_t id_ = 0;
};

std::ostream& operator<<(std::ostream& stream, const ObjectID& id);

/// Reads a number in the base that its prefix names, and leaves the stream doing so.
std::istream& operator>>(std::istream& stream, ObjectID& id);
