#pragma once

#include <string>
#include <string_view>

/// The languages that a book can be written in.
enum E_Language : int {
    eNoLanguage = 0,
    eAllLanguages = 1,
    eCurrentLanguage = 2,  ///< Stands for the current language of the handler that is asked.
    eDanish = 3,
    eGerman,
    eEnglish,
    eAmericanEnglish,
    eModernSpanish,
    eSpanish,
    eFinnish,
    eFrench,
    eCanadianFrench,
    eIcelandic,
    eItalian,
    eDutch,
    eNorwegian,
    ePortuguese,
    eSwedish,
    eRussian,
    eDefLanguage = eGerman,
};

/// Knows the three-letter names of the languages, and which one is current. Wherever a language or
/// a name is not known, the default language takes its place.
class C_LanguageHandler {
public:
    /// The index of the language in the table.
    int FindLanguage(E_Language language) const;

    /// Goes by the first three letters, ignoring case. Null changes nothing. Returns the current
    /// language.
    E_Language SetLanguage(const char* name);

    /// Returns the three-letter name.
    const char* SetLanguage(E_Language language);

    /// Appends the three-letter name.
    void ExpandFileName(std::string& fileName, E_Language language) const;

    /// The first language for `eNoLanguage`, else the next one; `eNoLanguage` when there is none.
    E_Language EnumLanguages(E_Language language) const;
    E_Language GetNearestLanguage(E_Language language) const { return language; }

    /// Makes the language current. The text is not kept: descriptions are null before the first
    /// call and empty after it.
    bool SetDescription(std::string_view text, E_Language language);
    const char* GetDescription(E_Language language) const;

private:
    E_Language current_ = eAmericanEnglish;
    bool hasDescriptions_ = false;
};

extern constinit C_LanguageHandler LanguageHandler;
