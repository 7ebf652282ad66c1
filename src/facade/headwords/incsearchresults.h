#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "facade/headwords/incbooklist.h"
#include "search/results/resultlist.h"

class C_KelvoBaseHierarchy;
class HighLevelDataBase;
struct LexiconSingleFileDescription;

/// While it is not 0, the next search starts at this entry point instead of at its text, and clears
/// it. That is how a saved list comes back at its old place.
inline std::uint32_t firstEntryInSearchResults_ = 0;

/// The alphabetical list: a window of lines over the headwords of all books that were active when
/// it was made, merged by key, book and entry point. Each book loads its lines one at a time as the
/// merge reaches them, so a search or a move costs about the lines it shows and one more of each
/// book.
///
/// The database must outlive the list; the books need not.
class IncSearchResults : public C_result_list {
public:
    /// Which of a book's lists is shown. The word lists need the QR7MX database features.
    enum HierarchyType : int { kHeadwords = 1, kFirstWordList = 2, kSecondWordList = 3 };

    static constexpr int kScrollRange = 1000;

    explicit IncSearchResults(HighLevelDataBase* database);
    IncSearchResults(const IncSearchResults&) = delete;
    IncSearchResults& operator=(const IncSearchResults&) = delete;

    // ---- Set before searching

    bool setDesiredHierarchyType(HierarchyType type);
    HierarchyType getHierarchyType() const { return hierarchyType_; }

    /// How many lines are to show above the one searched for. Only with the QR7MX features.
    void setFittingOffset(int lines);
    int getFittingOffset() const { return fittingOffset_; }

    // ---- Searching. The text is in the books' encoding, and ends at a byte 0x01.

    /// Shows `lines` lines from the first headword that is not below the text; the last headword
    /// when there is no such one. Answers the number of lines shown.
    int search(std::string_view text, unsigned lines);

    /// These show, of each book, only the first headword that begins with the text, and do not
    /// scroll. The lemmatizer by itself leaves the user's books out.
    int lemmatizerSearch(std::string_view text);
    int zunfexFastSearch(std::string_view text, bool lemmatizer);

    const std::string& getRealSearchString() const { return realSearchString_; }
    /// Where the fitting offset has put the line searched for, from 0; else -1.
    int getFittingResultIndex() const { return fittingResultIndex_; }

    // ---- The window

    bool isIncrementalSearch() const override { return true; }
    unsigned totalResultCount() const override { return static_cast<unsigned>(window_.size()); }
    int getKeyData(S_key_data& key, unsigned line, std::string* text = nullptr) const override;
    std::string_view storedTitle(unsigned line) const override;

    /// As the edition states it; the headwords are never counted.
    static int getTotalEntriesCnt();

    // ---- Scrolling (scrolling.cpp)

    /// Moves by `amount` lines and answers `amount`, even where the list ends sooner. Over several
    /// books one line of the window stays in view. From two windows' worth on the move is an
    /// estimated jump; with `absolute`, `amount` is a place in the scroll range. These two answer
    /// the number of lines shown.
    int scroll(int amount, bool absolute);

    static int getScrollRange() { return kScrollRange; }
    static int getBookScrollRange() { return kScrollRange; }
    int getScrollPos() const;

    /// How many lines the books hold loaded, in the window and around it.
    std::size_t loadedLineCount() const;

protected:
    /// Where a book's lines come from; null where the book takes no part.
    virtual std::unique_ptr<HeadwordSource> openSource(int bookId, const std::string& key) const;

private:
    using Book = LexiconSingleFileDescription;

    /// In search form: what the user is told was searched, and where the window starts.
    struct Place {
        static Place ofKey(const std::string& key) { return {key, key}; }
        /// The start of the alphabet when there is no title.
        static Place ofTitle(const C_KelvoBaseHierarchy& contents,
                             const std::optional<std::string>& title);

        std::string text;
        std::string key;
    };

    /// The published books' tables of contents, open while it lives.
    class OpenContents;

    bool showsFirstMatchOnly() const { return isLemmatizer_ || isFastDictionary_; }
    bool showsWordList() const;
    int searchAt(const std::string& key);
    std::optional<KeptHeadwordLine> takeRestoredLine() const;
    void startBooks(const std::string& key);
    void forgetOrder();
    /// Starts the books again at the window's top line, which lets go of the lines around it.
    void startAgainAtTop();
    void moveTopTo(const HeadwordLine& line);
    /// The published book, where its key index opens; it stays open from then on.
    const Book* bookWithKeyIndex(int bookId) const;
    void applyFittingOffset();

    /// Gives places in the merged list up to `position` from the top; false where the books have
    /// no more.
    bool placeUpTo(std::size_t position);
    /// Gives a place to one more line in front of all, of `wanted`; false where the books have no
    /// more.
    bool placeInFront(std::size_t wanted);
    /// Places the line that comes first in one direction, of `wanted`, and answers its book; the
    /// number of books where none has one.
    template <bool isForward>
    std::size_t placeFirst(std::size_t wanted);
    const HeadwordLine& lineAtTop() const;
    void moveTopForward();
    void moveForward(std::size_t lines);
    void moveBackward(std::size_t lines);
    void moveBy(int lines);
    void mergeBookEntryLists();

    int jumpBy(int lines);
    int moveTo(const Place& place);
    Place placeOfJump(int lines) const;
    Place placeOfPosition(int position) const;
    std::uint32_t entryPointOfPosition(const Book& book, int position) const;
    /// The widest published book, which lends its entry points as a measure for all; or null.
    const IncBookList* scrollBook() const;
    std::uint32_t getIncrementalSize(const Book& book) const;

    HighLevelDataBase& database_;
    std::vector<IncBookList> books_;
    /// The books of the lines that have their places in the merged list, in its order, and where
    /// the window starts in it. Once placed, a line keeps its place until the next search, or
    /// until the list has moved so far that it starts again at its top.
    std::deque<std::size_t> order_;
    std::size_t top_ = 0;

    /// A book reads one line at a time, and more while its lines are placed one after the other:
    /// twice as many each time, never more than are still wanted. A book that alone has lines
    /// left reads all that are wanted at once.
    class Streak {
    public:
        std::size_t readSize(std::size_t book, std::size_t wanted) const;
        void count(std::size_t book);

    private:
        std::size_t book_ = -1;
        std::size_t length_ = 0;
    };
    Streak forward_;
    Streak backward_;

    /// In one direction, the books whose next line is loaded, by that line. It is kept
    /// from one line placed to the next, as only the merge reads and places lines meanwhile; it is
    /// made anew after the books have started again.
    struct Heads {
        /// A book, and the head of its next line's key (`keyHead`), which decides most
        /// comparisons without the line.
        struct Entry {
            std::uint64_t head;
            std::size_t book;
        };
        /// The first to place last.
        std::vector<Entry> waiting;
        /// The book whose line was placed last, which has not been asked for its next one yet.
        std::size_t asked = -1;
        /// How many books may have more lines.
        std::size_t withMore = 0;
        bool isCurrent = false;
    };
    Heads aheadHeads_;
    Heads behindHeads_;
    /// The lines in view, by book and place among its lines from the top on; made anew whenever
    /// the books have moved.
    struct WindowLine {
        std::size_t book;
        std::size_t index;
    };
    const HeadwordLine& lineInView(std::size_t index) const {
        return books_[window_[index].book].ahead()[window_[index].index];
    }
    std::vector<WindowLine> window_;
    std::vector<std::size_t> takenOfBook_;
    unsigned windowSize_ = 0;
    std::string realSearchString_;

    HierarchyType hierarchyType_ = kHeadwords;
    int fittingOffset_ = 0;
    int fittingResultIndex_ = -1;
    bool isLemmatizer_ = false;
    bool isFastDictionary_ = false;
};
