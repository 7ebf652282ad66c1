#include "bookmaker/book/bookindexes.h"

#include <algorithm>

#include "base/encoding/ucsutf.h"
#include "base/files/wholefile.h"
#include "base/strings/stdstringutils.h"
#include "base/util/ascii.h"
#include "base/util/latin1.h"
#include "bookmaker/automatonwriter.h"
#include "search/text/wordextractor.h"

namespace bookmaker {
namespace {

struct Spelling {
    std::string_view written;
    std::string_view heard;
};

/// What someone who has only heard a word might write in place of its letters.
constexpr Spelling kOtherSpellings[] = {
    {"PH", "F"}, {"TH", "T"}, {"RH", "R"}, {"AI", "EI"}, {"AY", "EI"}, {"Y", "I"},
};

/// How umlauts are written where a keyboard lacks them.
constexpr Spelling kSpelledOutUmlauts[] = {{"Ä"_l1, "AE"}, {"Ö"_l1, "OE"}, {"Ü"_l1, "UE"}};

/// The mark of a title of several words has three bits for their number.
constexpr int kMaxCountedTitleWords = 7;

constexpr std::string_view kFirstWord = "0";

KeyedFileType typeFor(const BookSource& book) {
    return book.hasWordPositions ? kWordPositionIndex : kPlainIndex;
}

/// The next word that a search can find; a sign or a symbol that stands alone is none, so that
/// the words on either side of it are neighbours, as the check of a phrase against the text reads
/// them.
bool nextWord(WordExtractor& extractor, std::string& word) {
    while (extractor.extractWord(word) > 0) {
        if (!C_UCS_UTF::NormUTFWord(word, kNormIndexKey).empty()) return true;
    }
    return false;
}

int countWords(WordExtractor extractor) {
    int count = 0;
    for (std::string word; nextWord(extractor, word);)
        ++count;
    return count;
}

}  // namespace

BookIndexes::BookIndexes(const BookSource& book)
    : bookName_(book.name),
      hasWordPositions_(book.hasWordPositions),
      titles_{IndexWriter(typeFor(book)), IndexWriter(typeFor(book))},
      fullText_(titles_) {}

void BookIndexes::add(const ComposedEntry& entry) {
    if (entry.source.kind == EntryKind::kPicture) return;

    addWords(entry);
    for (const std::string& field : entry.source.fields)
        addField(field, entry.entryPoint);
    addField("ID;" + sgmlIdOf(bookName_, entry.entryPoint), entry.entryPoint);
    if (entry.source.kind == EntryKind::kPreface) addField("VORWORT;", entry.entryPoint);
}

bool BookIndexes::write(const std::string& basePath, std::string& error) {
    return titles_.usual.write(basePath + ".ki", error) &&
           fullText_.usual.write(basePath + ".fi", error);
}

bool BookIndexes::writeAlternates(const std::string& basePath, std::string& error) {
    return titles_.alternate.write(basePath + ".ka", error) &&
           fullText_.alternate.write(basePath + ".fa", error);
}

S_key_data BookIndexes::record(std::uint32_t entryPoint, std::uint32_t position,
                               std::uint32_t marks) const {
    if (!hasWordPositions_) return {.flags = marks & ~kWordRecordType2, .value = entryPoint};
    return {.flags = marks, .value = entryPoint, .extra = position};
}

void BookIndexes::addWord(Pair& indexes, const std::string& word, const S_key_data& data) {
    const std::string plain = C_UCS_UTF::NormUTFWord(word, kNormIndexKey);
    if (plain.empty()) return;
    add(indexes.usual, plain, data);

    const std::string withUmlauts = C_UCS_UTF::NormUTFWord(word, kNormIndexKey | kNormKeepUmlauts);
    if (hasWordPositions_ && withUmlauts != plain) {
        std::string indexForm = withUmlauts;
        C_UCS_UTF::normAnsiSearchWord(indexForm);
        add(indexes.usual, indexForm, data);
    }

    std::string heard = withUmlauts;
    for (const auto& [written, sound] : kOtherSpellings)
        replace(heard, written, sound);
    std::string spelledOut = heard;
    for (const auto& [written, sound] : kSpelledOutUmlauts)
        replace(spelledOut, written, sound);
    if (spelledOut != withUmlauts)
        add(indexes.alternate, C_UCS_UTF::NormUCS1Word(spelledOut, kNormIndexKey), data);
    // A word written by ear may keep the umlauts that were heard ("Atmosfäre"). Where words have
    // positions, a query keeps its umlauts marked, and so does this key: a folded key beside it
    // would let "Atmosfare", which does not sound alike, find the word. Elsewhere a query's
    // umlauts are folded, and so are the key's.
    if (heard != withUmlauts && heard != spelledOut) {
        if (hasWordPositions_) {
            C_UCS_UTF::normAnsiSearchWord(heard);
            add(indexes.alternate, heard, data);
        } else {
            add(indexes.alternate, C_UCS_UTF::NormUCS1Word(heard, kNormIndexKey), data);
        }
    }
}

void BookIndexes::addWords(const ComposedEntry& entry) {
    const bool isAlias = entry.source.kind == EntryKind::kAlias;
    const int titleWords = countWords(WordExtractor(entry.markup, true));
    const std::uint32_t titleMarks =
        (titleWords > 1 ? kWordMarkM : kWordMarkS) | (isAlias ? kWordRecordType2 : 0);

    WordExtractor extractor(entry.markup, isAlias);
    std::string word;
    for (int position = 1; nextWord(extractor, word); ++position) {
        const bool inTitle = position <= titleWords;
        S_key_data data = record(entry.target, position, inTitle ? titleMarks : 0);
        if (data.flags & kWordMarkM) data.extra2 = std::min(titleWords, kMaxCountedTitleWords);
        addWord(fullText_, word, data);
        if (inTitle) addWord(titles_, word, data);
    }
}

void BookIndexes::add(IndexWriter& index, const std::string& key, const S_key_data& data) {
    index.add(key, data);
    // Searches for words begin at the digits; what sorts before them is fields and the like.
    if (key >= kFirstWord) words_.insert(key);
}

bool BookIndexes::writeLexicon(const std::string& path) const {
    const std::string bytes = encodeAutomaton(words_);
    return bytes.empty() || replaceWholeFile(path, bytes);
}

bool BookIndexes::writeEndings(const std::string& path) const {
    std::set<std::string> reversed;
    for (const std::string& word : words_)
        reversed.emplace(word.rbegin(), word.rend());
    const std::string bytes = encodeAutomaton(reversed);
    return bytes.empty() || replaceWholeFile(path, bytes);
}

void BookIndexes::addField(std::string_view field, std::uint32_t entryPoint) {
    const std::string key = '!' + std::string(field);
    titles_.usual.add(key, record(entryPoint, 0, 0));
    fullText_.usual.add(key, record(entryPoint, 0, 0));
}

std::string sgmlIdOf(std::string_view bookName, std::uint32_t entryPoint) {
    return ascii::lowered(bookName) + '_' + std::to_string(entryPoint);
}

}  // namespace bookmaker
