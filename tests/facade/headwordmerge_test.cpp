// The merge over books loads each book's lines one at a time. Its windows are judged against the
// same list reading a whole window from a book at a time, each read sorted, as the list did before.

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <random>
#include <tuple>

#include "facade/headwords/incsearchresults.h"
#include "headwordwindow.h"
#include "support/booktext.h"
#include "support/enginetest.h"

namespace {

constexpr int kWindow = 7;

/// Reads as many lines as asked for, but never fewer than a window, and in no order.
class WindowReads : public HeadwordSource {
public:
    explicit WindowReads(std::unique_ptr<HeadwordSource> source) : source_(std::move(source)) {}

    HeadwordLines readForward(std::size_t count) override {
        return shuffled(source_->readForward(std::max<std::size_t>(count, kWindow)));
    }
    HeadwordLines readBackward(std::size_t count) override {
        return shuffled(source_->readBackward(std::max<std::size_t>(count, kWindow)));
    }
    HeadwordLines readFirstMatch() override { return shuffled(source_->readFirstMatch()); }

private:
    HeadwordLines shuffled(HeadwordLines lines) {
        std::ranges::shuffle(lines, random_);
        return lines;
    }

    std::unique_ptr<HeadwordSource> source_;
    std::mt19937 random_{7};
};

class ReadingByWindows : public IncSearchResults {
public:
    using IncSearchResults::IncSearchResults;

protected:
    std::unique_ptr<HeadwordSource> openSource(int bookId, const std::string& key) const override {
        auto source = IncSearchResults::openSource(bookId, key);
        return source ? std::make_unique<WindowReads>(std::move(source)) : nullptr;
    }
};

/// A book that gives its lines in a fixed order of its own, not by key.
class ShuffledBook : public HeadwordSource {
public:
    ShuffledBook(HeadwordLines lines, const std::string& key) : lines_(std::move(lines)) {
        // Forward from the first line, in the book's order, that is not below the key.
        next_ = std::ranges::find_if(lines_, [&](const auto& line) { return line.key >= key; }) -
                lines_.begin();
        previous_ = next_;
    }

    HeadwordLines readForward(std::size_t count) override {
        HeadwordLines lines;
        for (; lines.size() < count && next_ < lines_.size(); ++next_)
            lines.push_back(lines_[next_]);
        return lines;
    }
    HeadwordLines readBackward(std::size_t count) override {
        HeadwordLines lines;
        for (; lines.size() < count && previous_ > 0;)
            lines.push_back(lines_[--previous_]);
        return lines;
    }
    HeadwordLines readFirstMatch() override { return {}; }

private:
    HeadwordLines lines_;
    std::size_t next_ = 0;
    std::size_t previous_ = 0;
};

class WithShuffledBook : public IncSearchResults {
public:
    WithShuffledBook(HighLevelDataBase* database, int bookId, HeadwordLines lines)
        : IncSearchResults(database), bookId_(bookId), lines_(std::move(lines)) {}

protected:
    std::unique_ptr<HeadwordSource> openSource(int bookId, const std::string& key) const override {
        if (bookId == bookId_) return std::make_unique<ShuffledBook>(lines_, key);
        return IncSearchResults::openSource(bookId, key);
    }

private:
    int bookId_;
    HeadwordLines lines_;
};

std::string entryText(const std::string& title) {
    return "== " + title + "\n" + std::string(300, '.') + "\n";
}

/// Published books with shared and interleaved titles, one that lies wholly below "M", an empty
/// one, and a user book.
class HeadwordMerge : public support::EngineTest {
protected:
    void SetUp() override {
        std::mt19937 random(3);
        std::vector<std::string> books(3);
        for (int word = 0; word < 90; ++word) {
            std::string title;
            for (int letter = 0; letter < 2 + static_cast<int>(random() % 4); ++letter)
                title += static_cast<char>((letter == 0 ? 'A' : 'a') + random() % 26);
            books[random() % 2] += entryText(title);
            if (word % 9 == 0) books[random() % 2] += entryText(title);
        }
        for (const char* title : {"Aal", "Acker", "Birke", "Laus"})
            books[2] += entryText(title);
        // Keys alike in their first eight letters, in both books, and keys above ASCII.
        for (const char* title : {"Kaffeehaus", "Kaffeehausbesitzer", "Kaffeehau"})
            books[0] += entryText(title);
        for (const char* title : {"Kaffeehausbesitzerin", "Kaffeehaufen", "Kaffeehaus"})
            books[1] += entryText(title);
        books[0] += entryText(support::bookText(u"дом")) + entryText(support::bookText(u"домик"));
        books[1] += entryText(support::bookText(u"дома"));

        support::useBooks({"name: A\nid: 40\ntitle: A\n\n" + books[0],
                           "name: B\nid: 41\ntitle: B\n\n" + books[1],
                           "name: LOW\nid: 42\ntitle: Low\n\n" + books[2],
                           "name: NONE\nid: 43\ntitle: None\n\n"});
        start();
        ASSERT_TRUE(protocol().createUserBook("Notizen", "", 0, false));
        restart();
        const ObjectPtr root = protocol().getUserBooks()[0];
        ASSERT_TRUE(root);
        for (const std::string title : {"Aa", "Mast", "Mast", "Ruhe", "Zz"}) {
            const Object record(
                "Type=Document\nDocumentType=text\nKELVOType=USERBOOK\nTitle=" + title + "\n");
            ASSERT_TRUE(makeObject(record, &protocol())->insert(root, "", "Text"));
        }
        database().setSearchDomainToAllBooks();

        IncSearchResults list(&database());
        list.search("", 10000);
        all = windowOf(list);
    }

    /// The window must be a stretch of the sorted list of all lines.
    void expectStretch(const Lines& window) const {
        ASSERT_FALSE(window.empty());
        const auto top = std::ranges::lower_bound(all, window.front());
        const Lines stretch(top, top + std::min<std::ptrdiff_t>(window.size(), all.end() - top));
        EXPECT_EQ(window, stretch);
    }

    Lines all;
};

TEST_F(HeadwordMerge, TheLibraryHasWhatTheTestNeeds) {
    std::map<int, int> linesOfBook;
    for (const auto& [key, book, entryPoint] : all)
        ++linesOfBook[book];
    EXPECT_GT(linesOfBook[40], 30);
    EXPECT_GT(linesOfBook[41], 30);
    EXPECT_EQ(linesOfBook[42], 4);
    EXPECT_EQ(linesOfBook[43], 0);
    EXPECT_NE(database().findBook(43), nullptr);
    EXPECT_EQ(linesOfBook[bookid::kFirstLocalUserBook], 5);
    EXPECT_TRUE(std::ranges::is_sorted(all));
}

TEST_F(HeadwordMerge, WindowsAreThoseOfReadingAWindowAtATime) {
    // Lines, pages, jumps, ends beyond both, and places in the scroll range.
    const std::vector<std::pair<int, bool>> moves = {{1, false},
                                                     {3, false},
                                                     {-2, false},
                                                     {kWindow - 1, false},
                                                     {-kWindow, false},
                                                     {2 * kWindow, false},
                                                     {-2 * kWindow, false},
                                                     {100, false},
                                                     {-100, false},
                                                     {INT_MAX, false},
                                                     {-1, false},
                                                     {INT_MIN, false},
                                                     {0, true},
                                                     {480, true},
                                                     {-5, false},
                                                     {1000, true},
                                                     {2, false},
                                                     {250, true},
                                                     {2 * kWindow + 3, false}};
    for (const char* key : {"", "M", "Mast", "Q", "ZZZZ", "Laus", "b"}) {
        SCOPED_TRACE(key);
        IncSearchResults list(&database());
        ReadingByWindows reference(&database());
        EXPECT_EQ(list.search(key, kWindow), reference.search(key, kWindow));
        ASSERT_EQ(windowOf(list), windowOf(reference));
        expectStretch(windowOf(list));
        for (const auto& [amount, absolute] : moves) {
            SCOPED_TRACE(amount);
            EXPECT_EQ(list.scroll(amount, absolute), reference.scroll(amount, absolute));
            ASSERT_EQ(windowOf(list), windowOf(reference));
            EXPECT_EQ(list.getScrollPos(), reference.getScrollPos());
            expectStretch(windowOf(list));
        }
    }
}

TEST_F(HeadwordMerge, ARestoredLineAndTheFirstMatchesAreThoseOfReadingAWindowAtATime) {
    const auto mast =
        std::ranges::find(all, "MAST", [](const Line& line) { return std::get<0>(line); });
    ASSERT_NE(mast, all.end());
    for (const Line& restored : {*mast, *(mast + 1), all.back()}) {
        IncSearchResults list(&database());
        ReadingByWindows reference(&database());
        firstEntryInSearchResults_ = std::get<2>(restored);
        list.search("Zug", kWindow);
        firstEntryInSearchResults_ = std::get<2>(restored);
        reference.search("Zug", kWindow);
        EXPECT_EQ(windowOf(list), windowOf(reference));
    }
    for (const char* key : {"a", "mas", "zz", "x"}) {
        IncSearchResults lemmas(&database());
        ReadingByWindows lemmasByWindows(&database());
        lemmas.lemmatizerSearch(key);
        lemmasByWindows.lemmatizerSearch(key);
        EXPECT_EQ(windowOf(lemmas), windowOf(lemmasByWindows)) << key;

        IncSearchResults dictionary(&database());
        ReadingByWindows dictionaryByWindows(&database());
        dictionary.zunfexFastSearch(key, false);
        dictionaryByWindows.zunfexFastSearch(key, false);
        EXPECT_EQ(windowOf(dictionary), windowOf(dictionaryByWindows)) << key;
    }
}

// Such a book's lines come in its own order, each placed by its key among the others' lines. A
// line once placed keeps its place, so going back shows what going forward showed.
TEST_F(HeadwordMerge, ABookOutOfOrderShowsEachLineOnceAndTheSameWindowsBothWays) {
    HeadwordLines shuffled;
    for (const char* key : {"MOND", "ADLER", "ZEBRA", "KAFFEE", "BIRKE", "MOND", "PAPIER"})
        shuffled.push_back({key, 42, static_cast<std::uint32_t>(shuffled.size() + 1), 0, key});
    WithShuffledBook list(&database(), 42, shuffled);

    // The windows one line apart, until the list ends.
    const auto walk = [&list](int step) {
        std::vector<Lines> windows = {windowOf(list)};
        for (list.scroll(step, false); windowOf(list) != windows.back(); list.scroll(step, false))
            windows.push_back(windowOf(list));
        return windows;
    };
    for (const char* key : {"", "L"}) {
        list.search(key, kWindow);
        std::vector<Lines> upward = walk(-1);
        const std::vector<Lines> forward = walk(1);
        std::vector<Lines> backward = walk(-1);
        std::ranges::reverse(upward);
        std::ranges::reverse(backward);
        EXPECT_EQ(backward, forward) << key;
        ASSERT_LE(upward.size(), forward.size());
        EXPECT_TRUE(std::equal(upward.begin(), upward.end(), forward.begin())) << key;

        Lines tops;
        for (const Lines& window : forward)
            tops.push_back(window.front());
        tops.insert(tops.end(), forward.back().begin() + 1, forward.back().end());
        Lines expected;
        for (const Line& line : all) {
            if (std::get<1>(line) != 42) expected.push_back(line);
        }
        for (const HeadwordLine& line : shuffled)
            expected.emplace_back(line.key, line.bookId, line.entryPoint);
        std::ranges::sort(tops);
        std::ranges::sort(expected);
        EXPECT_EQ(tops, expected) << key;
    }
}

// Keys alike in their first eight bytes and keys above ASCII take their places among the other
// books' lines, read forward and backward.
TEST_F(HeadwordMerge, KeysAlikeInTheirHeadsOrAboveAsciiTakeTheirPlaces) {
    HeadwordLines lines;
    for (const char* key :
         {"KAFFEEHAU", "KAFFEEHAUS", "KAFFEEHAUSBESITZER", "\xC4PFEL", "\xD0\xCE\xCC"})
        lines.push_back({key, 42, static_cast<std::uint32_t>(lines.size() + 1), 0, key});
    std::ranges::sort(lines);
    WithShuffledBook list(&database(), 42, lines);
    list.search("", 10000);
    const Lines forward = windowOf(list);
    EXPECT_TRUE(std::ranges::is_sorted(forward));
    EXPECT_EQ(forward.size(), all.size() - 4 + lines.size());

    // From the last line, and from among the keys alike.
    for (const char* key : {"ZZZZ", "KAFFEEHAUT"}) {
        list.search(key, kWindow);
        list.scroll(1, false);
        for (int step = 0; step < 12; ++step) {
            const Lines window = windowOf(list);
            const auto top = std::ranges::find(forward, window.front());
            ASSERT_LE(window.size(), forward.end() - top) << key << " " << step;
            EXPECT_TRUE(std::equal(window.begin(), window.end(), top)) << key << " " << step;
            list.scroll(-1, false);
        }
    }
}

}  // namespace

namespace {

/// A book of many lines in order, read outward from the first one not below the key.
class LongBook : public HeadwordSource {
public:
    LongBook(const HeadwordLines& lines, const std::string& key)
        : lines_(lines),
          next_(std::ranges::lower_bound(lines, key, {}, &HeadwordLine::key) - lines.begin()),
          previous_(next_) {}

    HeadwordLines readForward(std::size_t count) override {
        const std::size_t end = std::min(lines_.size(), next_ + count);
        HeadwordLines lines(lines_.begin() + next_, lines_.begin() + end);
        next_ = end;
        return lines;
    }
    HeadwordLines readBackward(std::size_t count) override {
        const std::size_t start = previous_ - std::min(previous_, count);
        HeadwordLines lines(lines_.begin() + start, lines_.begin() + previous_);
        previous_ = start;
        return lines;
    }
    HeadwordLines readFirstMatch() override { return {}; }

private:
    const HeadwordLines& lines_;
    std::size_t next_;
    std::size_t previous_;
};

/// Books 40 and 41 of the library, each with many lines, some keys in both; the others have none.
class LongBooks : public IncSearchResults {
public:
    LongBooks(HighLevelDataBase* database, std::size_t lines) : IncSearchResults(database) {
        for (std::size_t line = 0; line < lines; ++line) {
            char key[32];
            std::snprintf(key, sizeof key, "K%07zu", line / 3);
            const std::string_view text = keys_.emplace_back(key);
            books_[line % 3 == 0 ? 1 : 0].push_back(
                {text, line % 3 == 0 ? 41 : 40, static_cast<std::uint32_t>(line + 1), 0, text});
        }
    }

    Lines all() const {
        Lines lines;
        for (const HeadwordLines& book : books_) {
            for (const HeadwordLine& line : book)
                lines.emplace_back(line.key, line.bookId, line.entryPoint);
        }
        std::ranges::sort(lines);
        return lines;
    }

protected:
    std::unique_ptr<HeadwordSource> openSource(int bookId, const std::string& key) const override {
        if (bookId != 40 && bookId != 41) return nullptr;
        return std::make_unique<LongBook>(books_[bookId - 40], key);
    }

private:
    /// The texts of the books' lines.
    std::deque<std::string> keys_;
    std::array<HeadwordLines, 2> books_;
};

// Paging through the whole list end to end and back shows every line once each way, while the
// lines kept loaded stay within a bound however far the list is scrolled.
TEST_F(HeadwordMerge, PagingThroughALongListShowsEachLineOnceAndKeepsFewLinesLoaded) {
    constexpr std::size_t kLines = 60000;
    constexpr int kPage = 40;
    LongBooks list(&database(), kLines);
    const Lines all = list.all();
    ASSERT_EQ(list.search("", kPage), kPage);

    std::size_t mostLoaded = 0;
    // Each window must hold the top of the next one: the lines before it are shown once.
    const auto page = [&](int lines) {
        std::vector<Lines> windows = {windowOf(list)};
        for (list.scroll(lines, false); windowOf(list) != windows.back();
             list.scroll(lines, false)) {
            windows.push_back(windowOf(list));
            mostLoaded = std::max(mostLoaded, list.loadedLineCount());
        }
        if (lines < 0) std::ranges::reverse(windows);
        Lines shown;
        for (std::size_t at = 0; at + 1 < windows.size(); ++at) {
            const auto next = std::ranges::find(windows[at], windows[at + 1].front());
            EXPECT_NE(next, windows[at].end());
            shown.insert(shown.end(), windows[at].begin(), next);
        }
        shown.insert(shown.end(), windows.back().begin(), windows.back().end());
        return shown;
    };
    EXPECT_EQ(page(kPage - 1), all);
    EXPECT_EQ(page(1 - kPage), all);
    EXPECT_LT(mostLoaded, kLines / 4);
}

/// Keeps the texts of the lines it hands on, as the books' own sources do: they go with it.
class TextsOfItsOwn : public HeadwordSource {
public:
    explicit TextsOfItsOwn(std::unique_ptr<HeadwordSource> source) : source_(std::move(source)) {}

    HeadwordLines readForward(std::size_t count) override {
        return kept(source_->readForward(count));
    }
    HeadwordLines readBackward(std::size_t count) override {
        return kept(source_->readBackward(count));
    }
    HeadwordLines readFirstMatch() override { return kept(source_->readFirstMatch()); }

private:
    HeadwordLines kept(HeadwordLines lines) {
        for (HeadwordLine& line : lines) {
            line.key = texts_.keep(line.key);
            line.title = texts_.keep(line.title);
        }
        return lines;
    }

    std::unique_ptr<HeadwordSource> source_;
    LineTexts texts_;
};

class LongBooksOfTheirOwn : public LongBooks {
public:
    using LongBooks::LongBooks;

protected:
    std::unique_ptr<HeadwordSource> openSource(int bookId, const std::string& key) const override {
        auto source = LongBooks::openSource(bookId, key);
        return source ? std::make_unique<TextsOfItsOwn>(std::move(source)) : nullptr;
    }
};

// A list scrolled far starts its books again at the window's top line, whose texts went with the
// books' old sources.
TEST_F(HeadwordMerge, AListStartedAgainAtItsTopShowsTheLinesThatFollowIt) {
    constexpr int kPage = 40;
    LongBooksOfTheirOwn list(&database(), 15000);
    const Lines all = list.all();
    ASSERT_EQ(list.search("", kPage), kPage);
    for (std::size_t top = 0; top + kPage < all.size(); top += kPage - 1) {
        ASSERT_EQ(windowOf(list), Lines(all.begin() + top, all.begin() + top + kPage)) << top;
        list.scroll(kPage - 1, false);
    }
    // And back up again to the first line.
    for (Lines last; windowOf(list) != last; list.scroll(1 - kPage, false)) {
        last = windowOf(list);
        const auto top = std::ranges::find(all, last.front());
        ASSERT_EQ(last, Lines(top, top + std::min<std::ptrdiff_t>(all.end() - top, kPage)));
    }
    EXPECT_EQ(windowOf(list).front(), all.front());
}

}  // namespace

namespace {

/// How many of the files this process holds open are deleted.
int openDeletedFiles() {
    int deleted = 0;
    for (const auto& link : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(link.path(), error);
        deleted += !error && target.ends_with(" (deleted)");
    }
    return deleted;
}

// A book removed while a list is open lets go of its files, and its lines leave the next search.
TEST_F(HeadwordMerge, ARemovedBookLetsGoOfItsFiles) {
    IncSearchResults open(&database());
    open.search("", kWindow);
    const int deletedBefore = openDeletedFiles();
    ASSERT_TRUE(database().RemoveLexiconFiles("A"));
    EXPECT_EQ(openDeletedFiles(), deletedBefore);

    open.scroll(kWindow - 1, false);
    open.scroll(3 * kWindow, false);
    IncSearchResults list(&database());
    list.search("", 10000);
    for (const auto& [key, book, entryPoint] : windowOf(list))
        EXPECT_NE(book, 40) << key;
    EXPECT_EQ(windowOf(list).size(),
              std::ranges::count_if(all, [](const Line& line) { return std::get<1>(line) != 40; }));
}

}  // namespace

namespace {

/// How many of the files this process holds open are at the path.
int openFilesAt(const std::filesystem::path& path) {
    int open = 0;
    for (const auto& link : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(link.path(), error);
        open += !error && std::filesystem::equivalent(target, path, error) && !error;
    }
    return open;
}

// Closing the library's files for an installation also closes the key indexes that searches keep
// open, and leaves the books without headwords until the library is read again, also for a list
// that read them before.
TEST_F(HeadwordMerge, BooksWhoseFilesAreClosedHaveNoLines) {
    IncSearchResults open(&database());
    ASSERT_EQ(open.search("", kWindow), kWindow);
    const std::string keyIndex = database().findBook(40)->openKeyIndex.path;
    ASSERT_FALSE(keyIndex.empty());
    ASSERT_EQ(openFilesAt(keyIndex), 1);

    database().closeFiles();
    EXPECT_EQ(openFilesAt(keyIndex), 0);
    EXPECT_EQ(open.search("M", kWindow), 0);
    open.scroll(1, false);
    EXPECT_TRUE(windowOf(open).empty());
    IncSearchResults list(&database());
    EXPECT_EQ(list.search("", kWindow), 0);
}

}  // namespace

namespace {

/// Books 40 and 41 of the library with the lines given, each in order; the others have none.
class TwoBooks : public IncSearchResults {
public:
    TwoBooks(HighLevelDataBase* database, HeadwordLines first, HeadwordLines second)
        : IncSearchResults(database), books_{std::move(first), std::move(second)} {
        for (HeadwordLines& book : books_)
            std::ranges::sort(book);
    }

protected:
    std::unique_ptr<HeadwordSource> openSource(int bookId, const std::string& key) const override {
        if (bookId != 40 && bookId != 41) return nullptr;
        return std::make_unique<LongBook>(books_[bookId - 40], key);
    }

private:
    std::array<HeadwordLines, 2> books_;
};

// Lines of two books whose keys share their first eight bytes are placed by the rest of their
// keys, bytes above ASCII as the larger ones, and lines of equal keys by their books, also where
// one book hands on its keys' heads and the other does not.
TEST_F(HeadwordMerge, LinesWhoseKeyHeadsTieArePlacedByTheirWholeLines) {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"ABCDEFGH", "ABCDEFGHI"},
        {"BCDEFGHIZ", "BCDEFGHIA"},
        {"MAST", "MAST"},
        {"KAFFEEHAUS", "KAFFEEHAUS"},
        {"\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xE0", "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\x41"},
        {"\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5", "\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5\xC5"},
    };
    std::deque<std::string> keys;
    HeadwordLines first;
    HeadwordLines second;
    Lines all;
    for (const auto& [firstKey, secondKey] : pairs) {
        const std::string_view one = keys.emplace_back(firstKey);
        const std::string_view other = keys.emplace_back(secondKey);
        // The second book's entry points are the lower ones.
        const auto entryPoint = static_cast<std::uint32_t>(first.size() + 1);
        first.push_back({one, 40, 100 + entryPoint, 0, one});
        second.push_back({other, 41, entryPoint, 0, other, keyHead(other)});
        all.emplace_back(firstKey, 40, 100 + entryPoint);
        all.emplace_back(secondKey, 41, entryPoint);
    }
    std::ranges::sort(all);
    TwoBooks list(&database(), first, second);

    list.search("", 100);
    EXPECT_EQ(windowOf(list), all);
    // Backward from beyond the last line, and both ways from each key.
    constexpr int kLines = 3;
    for (const std::string& key : keys) {
        for (const int step : {-1, 1}) {
            list.search(key, kLines);
            for (std::size_t moves = 0; moves < all.size(); ++moves) {
                const Lines window = windowOf(list);
                ASSERT_FALSE(window.empty());
                const auto top = std::ranges::find(all, window.front());
                const Lines stretch(top, top + std::min<std::ptrdiff_t>(all.end() - top, kLines));
                ASSERT_EQ(window, stretch) << key << " " << step << " " << moves;
                list.scroll(step, false);
            }
        }
    }
    list.search("\xFF", kLines);
    for (std::size_t moves = 0; moves < all.size(); ++moves)
        list.scroll(-1, false);
    EXPECT_EQ(windowOf(list), Lines(all.begin(), all.begin() + kLines));
}

}  // namespace
