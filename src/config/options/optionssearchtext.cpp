// The one-line string form of the search options.

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "base/hooks/databasefactory.h"
#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "config/options/optionssearch.h"

namespace {

constexpr char kFieldMark = '\x02';
constexpr int kAllMediaRanges = -1;
constexpr int kWordsOfCurrentForm = 10;

std::string_view takeWord(std::string_view& text) {
    text = ascii::trimmedLeft(text);
    const auto word =
        text.substr(0, std::find_if(text.begin(), text.end(), ascii::isSpace) - text.begin());
    text.remove_prefix(word.size());
    return word;
}

int countWords(std::string_view text) {
    int count = 0;
    while (!takeWord(text).empty())
        ++count;
    return count;
}

/// The older form has no current book, and neither has the current one when the book is empty.
bool lacksBook(std::string_view text) {
    const auto blank = text.find(' ');
    if (blank == std::string_view::npos) return false;

    std::string_view rest = text.substr(blank + 1);
    if (rest.empty() || ascii::isSpace(rest.front())) return true;
    // A book may be called "2004"; then only the number of words tells.
    return wholeInt(takeWord(rest)) && countWords(text) != kWordsOfCurrentForm;
}

/// Hands out values until the first one that is missing or malformed, and defaults from there on.
class ValueScanner {
public:
    explicit ValueScanner(std::string_view text) : rest_(text) {}

    std::optional<int> number() {
        const auto value = takeInt(rest_);
        if (!value) rest_ = {};
        return value;
    }

    std::string_view word() { return takeWord(rest_); }

private:
    std::string_view rest_;
};

template <class Number>
void appendNumber(std::string& text, Number number) {
    std::array<char, std::numeric_limits<Number>::digits10 + 3> digits{};
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    text.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

}  // namespace

bool COptionsSearch::writeOptionsToString(std::string* text) const {
    // Every query writes its options down more than once, so the line is built in place.
    const auto word = [text](std::string_view value) { text->append(1, ' ').append(value); };
    const auto number = [text](int value) {
        text->push_back(' ');
        appendNumber(*text, value);
    };
    text->clear();
    appendNumber(*text, flags_ | range_);
    word(currentBook_);
    number(wordDistance_);
    number(mediaRanges_);
    number(activeBookTableId_);
    number(scrollOffset_);
    word(mediaCategory_);
    number(smartLevel_);
    number(useSynonyms_ ? 1 : 0);
    number(expectedResults_);
    if (!fieldString_.empty()) {
        text->append(1, kFieldMark).append(fieldString_).append(1, kFieldMark).append(fieldTitle_);
    }
    return true;
}

bool COptionsSearch::readOptionsFromString(std::string_view text) {
    const auto mark = text.find(kFieldMark);
    readValues(text.substr(0, mark));
    if (mark == std::string_view::npos) {
        fieldString_.clear();
        fieldTitle_.clear();
    } else {
        readFieldPart(text.substr(mark + 1));
    }
    return true;
}

void COptionsSearch::readValues(std::string_view text) {
    ValueScanner scanner(text);
    if (const auto flagWord = scanner.number())
        applyFlagWord(static_cast<std::uint32_t>(*flagWord));

    if (lacksBook(text)) {
        currentBook_.clear();
    } else if (const auto book = scanner.word(); !book.empty()) {
        currentBook_ = book;
    }

    wordDistance_ = scanner.number().value_or(kDefaultWordDistance);
    mediaRanges_ = scanner.number().value_or(kAllMediaRanges);
    activeBookTableId_ = scanner.number().value_or(0);
    setIncrementalScrollOffset(scanner.number().value_or(0));
    setSearchMediaCategory(scanner.word());
    smartLevel_ = static_cast<eSmartLevel>(scanner.number().value_or(kSmartLevelNone));
    useSynonyms_ = scanner.number().value_or(0) != 0;
    expectedResults_ = scanner.number().value_or(-1);
}

void COptionsSearch::readFieldPart(std::string_view text) {
    const auto mark = text.find(kFieldMark);
    fieldString_ = text.substr(0, mark);
    if (mark != std::string_view::npos) fieldTitle_ = text.substr(mark + 1);
}

void COptionsSearch::applyFlagWord(std::uint32_t word) {
    DatabaseFactory& edition = *databaseFactory();

    if (edition.supportQR7MXDatabaseFeatures() && range_ != kRangeCurrentEntry)
        range_ = kRangeAllBooks;
    setSearchRange(static_cast<eSearchRangeType>(word & kRangeBits));

    flags_ = word & ~(kRangeBits | kUnusedBits);
    if (edition.alwaysUseFulltextSearchInBWBs()) setDontFullTextSearchBWBs(false);
}
