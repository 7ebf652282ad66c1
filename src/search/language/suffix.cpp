/*
 * Strips endings from a word with the suffix tables it has loaded. A table is read on first use
 * and kept in a list, whose elements never move, so the pointer to the current table holds while
 * others are added. Only that table shortens the word; further tables merely tell whether they
 * know an ending.
 */
#include "search/language/suffix.h"

#include <algorithm>

#include "search/language/rulefile.h"
#include "storage/text/filelinebuffer.h"

namespace {

constexpr std::size_t kLongestWord = 40;

}  // namespace

bool C_Suffix::SetLanguage(E_Language language, TextRef fileName) {
    current_ = findOrLoad(language, fileName);
    return current_ != nullptr;
}

bool C_Suffix::Remove(std::string& word, int minimumStemLength, int maximumRemovals, int firstStep,
                      E_Language language) {
    const S_SuffixTable* chosen = language == eAllLanguages ? nullptr : findOrLoad(language, {});
    std::string_view result = word;
    bool removed = false;
    for (const S_SuffixTable& table : tables_) {
        if (language != eAllLanguages && &table != chosen) continue;

        // The first table's stem length holds for the later ones too.
        if (minimumStemLength == kFromTable) minimumStemLength = table.minimumStemLength();
        // A caller can lower the number of removals that a table allows, but not raise it.
        const int removals = maximumRemovals == kFromTable
                                 ? table.maximumRemovals()
                                 : std::min(maximumRemovals, table.maximumRemovals());
        const std::string_view whole = result.substr(0, kLongestWord);
        const std::string_view stem = table.stemOf(whole, minimumStemLength, removals, firstStep);
        removed = removed || stem != whole;
        if (&table == current_) result = stem;
    }
    // The stem is a prefix of the word, so cutting the length is enough.
    if (removed) word.resize(result.size());
    return removed;
}

const S_SuffixTable* C_Suffix::findOrLoad(E_Language language, TextRef fileName) {
    if (language == eCurrentLanguage) return current_;
    const auto known = std::ranges::find(tables_, language, &S_SuffixTable::language);
    // An empty table is read again and replaced in place below, which keeps `current_` valid.
    if (known != tables_.end() && !known->isEmpty()) return &*known;

    S_SuffixTable table(language);
    const auto load = [&](const std::string& path) { return LoadLanguageFile(path, table); };
    if (!loadRuleFile("SUFFIX.", language, fileName, load)) return nullptr;
    if (known == tables_.end()) return &tables_.emplace_back(std::move(table));
    *known = std::move(table);
    return &*known;
}

bool C_Suffix::LoadLanguageFile(TextRef fileName, S_SuffixTable& table) {
    C_FileLineBuffer lines;
    // Opening counts as success even if no line holds a suffix; the network file is then not
    // tried.
    if (!lines.Open(fileName)) return false;
    for (; !lines.End(); lines.NextLine())
        table.readLine(lines.line());
    return true;
}
