#pragma once

#include <string>
#include <vector>

#include "base/strings/textref.h"
#include "search/language/phonemtable.h"
#include "storage/tables/languages.h"

/// The phonetic rules of one language. There are no tables when its file did not load.
struct S_Phonem {
    E_Language language = eNoLanguage;
    std::vector<S_PhonemTab> tables;
};

/// Rewrites words as phonetic codes, by the rules in the files "PHONEM.<language>".
///
/// All objects share the rules that were read, and destroying any of them forgets all rules: call
/// `SetLanguage` before each use.
class C_Phonem {
public:
    C_Phonem() = default;
    C_Phonem(const C_Phonem&) = delete;
    C_Phonem& operator=(const C_Phonem&) = delete;
    ~C_Phonem();

    /// Makes the language current and, unless that was tried before, reads its rules from
    /// `fileName` or the usual file. False only when this call tried and failed.
    bool SetLanguage(E_Language language, TextRef fileName = {});

    /// Replaces an upper-case word by its code, of at most 23 characters. True when the code
    /// differs from the word. Without rules the word stays. With `eAllLanguages` the word gets the
    /// code of the language loaded last, and the result tells whether any code differs.
    bool Norm2Phonem(std::string& word, E_Language language = eCurrentLanguage) const;

    /// False when the file cannot be read or has no table.
    static bool LoadLanguageFile(TextRef fileName, S_Phonem& rules);

private:
    E_Language current_ = eNoLanguage;
};
