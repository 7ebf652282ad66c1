/*
 * Loads phonetic rule tables by language into one list shared by all objects, and runs words
 * through them to get their codes. `SetLanguage` has to come first, as `Norm2Phonem` only looks up
 * what is in the list and leaves the word alone when it finds nothing.
 */
#include "search/language/phonem.h"

#include <algorithm>
#include <optional>

#include "search/language/rulefile.h"
#include "storage/text/filelinebuffer.h"

namespace {

/// Never destroyed, because a `C_Phonem` in a static object may be the last to go.
std::vector<S_Phonem>& PhonemList() {
    static auto& list = *new std::vector<S_Phonem>;
    return list;
}

std::string codeOf(std::string_view word, const S_Phonem& rules) {
    std::string code(word.substr(0, S_PhonemTab::kLongestInput));
    // The tables form a chain in file order, each working on the output of the one before; the
    // last is told that it is the last.
    for (const S_PhonemTab& table : rules.tables)
        code = table.apply(code, &table == &rules.tables.back());
    return code;
}

}  // namespace

C_Phonem::~C_Phonem() {
    PhonemList().clear();
}

bool C_Phonem::SetLanguage(E_Language language, TextRef fileName) {
    current_ = language;
    std::vector<S_Phonem>& list = PhonemList();
    if (std::ranges::find(list, language, &S_Phonem::language) != list.end()) return true;

    // Entered before the file is read, so a failed language stays listed without tables and is not
    // tried again.
    S_Phonem& rules = list.emplace_back();
    rules.language = language;
    return loadRuleFile("PHONEM.", language, fileName,
                        [&](const std::string& path) { return LoadLanguageFile(path, rules); });
}

bool C_Phonem::Norm2Phonem(std::string& word, E_Language language) const {
    const E_Language wanted = language == eCurrentLanguage ? current_ : language;
    std::optional<std::string> code;
    bool differs = false;
    for (const S_Phonem& rules : PhonemList()) {
        if (language != eAllLanguages && rules.language != wanted) continue;
        if (rules.tables.empty()) return false;
        // Every language starts from the original word, which is replaced only after the loop.
        code = codeOf(word, rules);
        differs = differs || *code != word;
    }
    if (code) word = *code;
    return differs;
}

bool C_Phonem::LoadLanguageFile(TextRef fileName, S_Phonem& rules) {
    C_FileLineBuffer lines;
    if (!lines.Open(fileName)) return false;

    // Whatever stands before the first heading belongs to the first table.
    std::vector<S_PhonemTab> tables(1);
    bool hasHeading = false;
    for (; !lines.End(); lines.NextLine()) {
        if (lines.line().starts_with('=')) {
            // The first heading takes over the table that already exists, so three headings give
            // three tables.
            if (hasHeading) tables.emplace_back();
            hasHeading = true;
        } else {
            tables.back().readLine(lines.line());
        }
    }
    if (hasHeading) rules.tables = std::move(tables);
    return hasHeading;
}
