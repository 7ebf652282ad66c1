#pragma once

#include <set>
#include <string>

namespace bookmaker {

/// The bytes of a book's ".fsa" file, for words in Latin-1 capitals. Empty when a word is too long
/// or there are too many.
std::string encodeAutomaton(const std::set<std::string>& words);

}  // namespace bookmaker
