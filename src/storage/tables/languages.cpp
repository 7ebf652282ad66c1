/*
 * Maps language codes to three-letter names and back through one table, and keeps the current
 * language in a global handler. Lookups by code go through `FindLanguage`, which puts the default
 * in place of a code that the table lacks, so its result can index the table unchecked.
 * `EnumLanguages` does without it, because it has to notice the end of the table.
 */
#include "storage/tables/languages.h"

#include <algorithm>
#include <array>

#include "base/util/ascii.h"

// Constant initialization makes the handler usable from the constructors of other global objects.
constinit C_LanguageHandler LanguageHandler;

namespace {

struct Language {
    E_Language code;
    const char* name;
};

constexpr std::array<Language, 16> kLanguages = {{
    {eDanish, "dan"},
    {eGerman, "deu"},
    {eEnglish, "eng"},
    {eAmericanEnglish, "enu"},
    {eModernSpanish, "esn"},
    {eSpanish, "esp"},
    {eFinnish, "fin"},
    {eFrench, "fra"},
    {eCanadianFrench, "frc"},
    {eIcelandic, "isl"},
    {eItalian, "ita"},
    {eDutch, "nld"},
    {eNorwegian, "nor"},
    {ePortuguese, "ptg"},
    {eSwedish, "sve"},
    {eRussian, "rus"},
}};
constexpr int kLanguageCount = kLanguages.size();

/// `kLanguageCount` when the table lacks it.
int indexOf(E_Language code) {
    return std::ranges::find(kLanguages, code, &Language::code) - kLanguages.begin();
}

}  // namespace

int C_LanguageHandler::FindLanguage(E_Language language) const {
    const int index = indexOf(language == eCurrentLanguage ? current_ : language);
    // `eNoLanguage` and `eAllLanguages` have no row either, so they end up at German, index 1.
    return index < kLanguageCount ? index : indexOf(eDefLanguage);
}

E_Language C_LanguageHandler::SetLanguage(const char* name) {
    if (!name) return current_;
    // "Deutsch" matches "deu". An empty name matches nothing and selects German.
    const auto found = std::ranges::find_if(kLanguages, [&](const Language& language) {
        return ascii::startsWithIgnoringCase(name, language.name);
    });
    current_ = found != kLanguages.end() ? found->code : eDefLanguage;
    return current_;
}

const char* C_LanguageHandler::SetLanguage(E_Language language) {
    const Language& found = kLanguages[FindLanguage(language)];
    current_ = found.code;
    return found.name;
}

void C_LanguageHandler::ExpandFileName(std::string& fileName, E_Language language) const {
    fileName += kLanguages[FindLanguage(language)].name;
}

E_Language C_LanguageHandler::EnumLanguages(E_Language language) const {
    // `eRussian` is at index 15, so `next` is 16 and the walk ends. A code without a row gives 17
    // and ends it too, even `eCurrentLanguage`, which is not resolved here.
    const int next = language == eNoLanguage ? 0 : indexOf(language) + 1;
    return next < kLanguageCount ? kLanguages[next].code : eNoLanguage;
}

bool C_LanguageHandler::SetDescription(std::string_view, E_Language language) {
    hasDescriptions_ = true;
    // True for every language, since no name in the table is empty.
    return *SetLanguage(language) != '\0';
}

const char* C_LanguageHandler::GetDescription(E_Language) const {
    return hasDescriptions_ ? "" : nullptr;
}
