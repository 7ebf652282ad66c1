#pragma once

#include <string>
#include <string_view>

/// The SGML entities of Latin-1. An unknown or unterminated entity is ordinary text.
namespace sgml {

/// The text with every entity replaced by its character.
std::string toLatin1(std::string_view text);

/// The form of index values: lower-case ASCII, with umlauts written out ("ae"), accents removed,
/// and control characters and other signs above 126 dropped.
std::string toLowerAscii(std::string_view text);

}  // namespace sgml
