#pragma once

#include <string>
#include <string_view>

#include "base/encoding/bookcode.h"

namespace support {

/// `bookText(u"Tür [ə]")` is that text in the books' encoding. Nothing is escaped.
inline std::string bookText(std::u16string_view text) {
    std::string bytes;
    for (char16_t character : text)
        bookcode::append(bytes, character);
    return bytes;
}

}  // namespace support
