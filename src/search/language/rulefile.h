#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/strings/textref.h"
#include "storage/tables/languages.h"

// What the phonetic and the suffix rule files have in common. See docs/formats/language-rules.md.

/// ASCII letters and all bytes from 0x80 up.
bool isRuleLetter(unsigned char byte);

/// Offers `load` the file of a language: `fileName` or, without one, `prefix` and the language's
/// three letters in the data directory; then the latter name in the network directory. True as soon
/// as `load` is.
bool loadRuleFile(std::string_view prefix, E_Language language, TextRef fileName,
                  const std::function<bool(const std::string& path)>& load);
