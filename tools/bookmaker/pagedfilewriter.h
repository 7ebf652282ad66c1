#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bookmaker {

/// Writes `bytes` as the pair NAME.bof and NAME.idx; `name` may have either ending.
bool writePagedFile(const std::string& name, std::string_view bytes,
                    std::uint32_t scrambleCode = 0);

}  // namespace bookmaker
