#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

/// The syntax that both variants of an update description share.
namespace updatelines {

/// What follows the prefix; nothing for a line of another kind.
std::optional<std::string_view> body(std::string_view line, std::string_view prefix);

/// The two entry points behind the prefix.
std::optional<std::pair<std::uint32_t, std::uint32_t>> change(std::string_view line,
                                                              std::string_view prefix);

}  // namespace updatelines
