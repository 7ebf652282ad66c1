#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/util/numbers.h"

/// The key comes with its equals sign.
inline void appendLine(std::string& record, std::string_view key, std::string_view value) {
    record.append(key).append(value) += '\n';
}

/// "0x0000001a@BOOK".
inline std::string objectIdIn(std::string_view database, std::uint32_t number) {
    return hexId(number).append("@").append(database);
}
