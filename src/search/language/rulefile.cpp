/*
 * Tells which bytes count as letters in a rule, and finds a language's rule file, trying the
 * network directory when the first file fails to load.
 */
#include "search/language/rulefile.h"

#include "base/util/ascii.h"
#include "storage/files/datafilenames.h"

// Unsigned, so that bytes from 0x80 up do not compare as negative.
bool isRuleLetter(unsigned char byte) {
    return ascii::isAlpha(byte) || byte >= 0x80;
}

bool loadRuleFile(std::string_view prefix, E_Language language, TextRef fileName,
                  const std::function<bool(const std::string& path)>& load) {
    std::string name(prefix);
    LanguageHandler.ExpandFileName(name, language);
    return load(fileName.empty() ? GetFullReadFileName(name) : std::string(fileName)) ||
           load(GetFullNetworkFileName(name));
}
