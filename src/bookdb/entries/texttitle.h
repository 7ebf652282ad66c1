#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct S_DataFile;

/// The title of an entry that the hierarchy does not list, from the start of its text. That of a
/// media entry ends in the marker that tells its entry point and its kind of medium.
std::string titleFromText(std::string_view text, std::uint32_t entryPoint, const S_DataFile& file);
