#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// Where a search looks.
enum eSearchRangeType : int {
    kRangeAllBooks = 0,
    kRangeDesk = 1,  ///< The active selection of books.
    kRangeCurrentBook = 2,
    kRangeCurrentEntry = 3,
    kRangeLastResult = 4,
    kRangeBookTable = 5,  ///< The table named by the active book table id.
};

/// How far the smart search has widened a query; each further level is the next number.
enum eSmartLevel : int { kSmartLevelNone = 0, kSmartLevelFirst = 1 };

/// Where and how to search. A plain value that travels between layers and into files as one line
/// of text (docs/formats/search-options.md). Setters answer true unless they say otherwise.
class COptionsSearch {
public:
    COptionsSearch() = default;

    /// Reads the default that is stored in that settings section.
    explicit COptionsSearch(std::string_view section);

    /// The search options of `globalKelvoOptions()`; null before that was first called.
    static COptionsSearch* getGlobalOptions() { return globalOptions_; }
    /// Answers the previous ones.
    static COptionsSearch* setGlobalOptions(COptionsSearch* options);

    bool operator==(const COptionsSearch&) const = default;

    // ---- The string form and the stored default

    bool writeOptionsToString(std::string* text) const;
    /// Values that the text lacks get their defaults; without a flag word, range and flags stay.
    bool readOptionsFromString(std::string_view text);

    void SetSection(std::string_view section) { section_ = section; }
    /// A range that means nothing at start-up becomes "all books".
    bool ReadOptions();
    bool WriteOptions() const;

    // ---- Where to search

    /// False, changing nothing, for a number that is no range.
    bool setSearchRange(eSearchRangeType range);
    eSearchRangeType getSearchRange() const { return range_; }

    bool setCurrentBook(std::string_view name) { return set(currentBook_, name); }
    const std::string& getCurrentBook() const { return currentBook_; }
    bool setActiveBookTableId(int id) { return set(activeBookTableId_, id); }
    int getActiveBookTableId() const { return activeBookTableId_; }

    /// Keeps 20 characters. Null stands for none, both ways.
    bool setCurrentSearchResultOID(const char* id);
    const char* getCurrentSearchResultOID() const;

    bool setArtIdList(std::string_view ids) { return set(artIdList_, ids); }
    const std::string& getArtIdList() const { return artIdList_; }

    /// A set of bits, one for each kind of media.
    bool setSearchMediaRanges(int ranges) { return set(mediaRanges_, ranges); }
    int getSearchMediaRanges() const { return mediaRanges_; }
    /// No category is stored as ".".
    bool setSearchMediaCategory(std::string_view category);
    const std::string& getSearchMediaCategory() const { return mediaCategory_; }

    // ---- Switches

    bool setFullTextSearch(bool on) { return setFlag(kFullTextSearch, on); }
    bool isFullTextSearch() const { return flags_ & kFullTextSearch; }
    bool setTruncatedSearch(bool on) { return setFlag(kTruncatedSearch, on); }
    bool isTruncatedSearch() const { return flags_ & kTruncatedSearch; }
    bool setCaseSensitiveSearch(bool on) { return setFlag(kCaseSensitiveSearch, on); }
    bool isCaseSensitiveSearch() const { return flags_ & kCaseSensitiveSearch; }
    bool setSpecialRemarks(bool on) { return setFlag(kSpecialRemarks, on); }
    bool isSpecialRemarks() const { return flags_ & kSpecialRemarks; }
    bool setSpecialCatchwords(bool on) { return setFlag(kSpecialCatchwords, on); }
    bool isSpecialCatchwords() const { return flags_ & kSpecialCatchwords; }
    bool setSpecialLinks(bool on) { return setFlag(kSpecialLinks, on); }
    bool isSpecialLinks() const { return flags_ & kSpecialLinks; }
    bool setSpecialPens(bool on) { return setFlag(kSpecialPens, on); }
    bool isSpecialPens() const { return flags_ & kSpecialPens; }
    bool setSpecialBookmarks(bool on) { return setFlag(kSpecialBookmarks, on); }
    bool isSpecialBookmarks() const { return flags_ & kSpecialBookmarks; }
    bool setWholeSpecials(bool on) { return setFlag(kWholeSpecials, on); }
    bool isWholeSpecials() const { return flags_ & kWholeSpecials; }
    bool setPhoneticSearch(bool on) { return setFlag(kPhoneticSearch, on); }
    bool isPhoneticSearch() const { return flags_ & kPhoneticSearch; }
    bool setIncrementalSearch(bool on) { return setFlag(kIncrementalSearch, on); }
    bool isIncrementalSearch() const { return flags_ & kIncrementalSearch; }
    bool setDoubleClickActivation(bool on) { return setFlag(kDoubleClickActivation, on); }
    bool isDoubleClickActivation() const { return flags_ & kDoubleClickActivation; }
    bool setRelevanceFeedbackSearch(bool on) { return setFlag(kRelevanceFeedbackSearch, on); }
    bool isRelevanceFeedbackSearch() const { return flags_ & kRelevanceFeedbackSearch; }
    bool setSearchInAdditions(bool on) { return setFlag(kSearchInAdditions, on); }
    bool isSearchInAdditions() const { return flags_ & kSearchInAdditions; }
    bool setDontFullTextSearchBWBs(bool on) { return setFlag(kDontFullTextSearchBWBs, on); }
    bool isDontFullTextSearchBWBs() const;
    bool setDontShowUnsuccessfullSearch(bool on) {
        return setFlag(kDontShowUnsuccessfullSearch, on);
    }
    bool isDontShowUnsuccessfullSearch() const { return flags_ & kDontShowUnsuccessfullSearch; }
    bool setHasAnnotation(bool on) { return setFlag(kHasAnnotation, on); }
    bool isHasAnnotation() const { return flags_ & kHasAnnotation; }
    bool setHasBookmark(bool on) { return setFlag(kHasBookmark, on); }
    bool isHasBookmark() const { return flags_ & kHasBookmark; }
    bool setExtendeMediaSearch(bool on) { return setFlag(kExtendeMediaSearch, on); }
    bool isExtendeMediaSearch() const { return flags_ & kExtendeMediaSearch; }
    bool setPhraseSearch(bool on) { return setFlag(kPhraseSearch, on); }
    bool isPhraseSearch() const { return flags_ & kPhraseSearch; }
    bool setFieldSearch(bool on) { return setFlag(kFieldSearch, on); }
    bool isFieldSearch() const { return flags_ & kFieldSearch; }
    bool setZunfexFastSearch(bool on) { return setFlag(kZunfexFastSearch, on); }
    bool isZunfexFastSearch() const { return flags_ & kZunfexFastSearch; }
    bool setLemmatizerSearch(bool on) { return setFlag(kLemmatizerSearch, on); }
    bool isLemmatizerSearch() const { return flags_ & kLemmatizerSearch; }
    bool setInsertResultCntInResultList(bool on) {
        return setFlag(kInsertResultCntInResultList, on);
    }
    bool isInsertResultCntInResultList() const { return flags_ & kInsertResultCntInResultList; }
    bool setSaveOptions(bool on) { return set(saveOptions_, on); }
    bool isSaveOptions() const { return saveOptions_; }
    /// Answers the new value.
    bool setUseSynonyms(bool on) { return useSynonyms_ = on; }
    bool getUseSynonyms() const { return useSynonyms_; }

    COptionsSearch getOptionsWithoutTruncation() const;

    // ---- How to match and to list

    bool setWordDistance(int words) { return set(wordDistance_, words); }
    int getWordDistance() const { return wordDistance_; }
    bool setSmart3Level(eSmartLevel level) { return set(smartLevel_, level); }
    eSmartLevel getSmart3Level() const { return smartLevel_; }

    /// A negative offset stores 0 and answers false.
    bool setIncrementalScrollOffset(int offset);
    int getIncrementalScrollOffset() const { return scrollOffset_; }
    bool setIncrementalExpectedResults(int count) { return set(expectedResults_, count); }
    int incrementalExpectedResults() const { return expectedResults_; }

    // ---- Writing the hits to a file

    bool setOutfileName(std::string_view name) { return set(outfileName_, name); }
    const std::string& getOutfileName() const { return outfileName_; }
    bool setOutfileFields(std::string_view fields) { return set(outfileFields_, fields); }
    const std::string& getOutfileFields() const { return outfileFields_; }
    bool setMaxOutfileCount(int count) { return set(maxOutfileCount_, count); }
    int getMaxOutfileCount() const { return maxOutfileCount_; }
    bool setOutfileSortOrder(int order) { return set(outfileSortOrder_, order); }
    int getOutfileSortOrder() const { return outfileSortOrder_; }

    // ---- Fields: entries "name=value", separated by the byte 0x95

    bool setFieldString(std::string_view fields) { return set(fieldString_, fields); }
    const std::string& getFieldString() const { return fieldString_; }
    bool setFieldTitleString(std::string_view title) { return set(fieldTitle_, title); }
    const std::string& getFieldTitleString() const { return fieldTitle_; }
    /// Empties both texts and switches the field search off.
    bool clearAllFieldOptions();

    bool isFieldAvailable(std::string_view name) const;
    /// Empty, or 0, when there is no such entry.
    std::string getFieldValue(std::string_view name) const;
    int getFieldNumValue(std::string_view name) const;
    /// The entry moves to the end.
    void setFieldValue(std::string_view name, std::string_view value);
    void setFieldNumValue(std::string_view name, int value);
    void removeField(std::string_view name);
    /// Where the whole entry lies in the field string.
    bool getFieldPos(std::string_view name, std::size_t& start, std::size_t& length) const;

private:
    /// The bits are those of the stored flag word.
    enum Flag : std::uint32_t {
        kFullTextSearch = 1u << 4,
        kTruncatedSearch = 1u << 5,
        kCaseSensitiveSearch = 1u << 6,
        kSpecialRemarks = 1u << 8,
        kSpecialCatchwords = 1u << 9,
        kSpecialLinks = 1u << 10,
        kSpecialPens = 1u << 11,
        kSpecialBookmarks = 1u << 12,
        kWholeSpecials = 1u << 13,
        kPhoneticSearch = 1u << 14,
        kDoubleClickActivation = 1u << 16,
        kRelevanceFeedbackSearch = 1u << 17,
        kSearchInAdditions = 1u << 19,
        kDontFullTextSearchBWBs = 1u << 20,
        kDontShowUnsuccessfullSearch = 1u << 21,
        kHasAnnotation = 1u << 22,
        kHasBookmark = 1u << 23,
        kExtendeMediaSearch = 1u << 24,
        kPhraseSearch = 1u << 25,
        kFieldSearch = 1u << 26,
        kZunfexFastSearch = 1u << 27,
        kLemmatizerSearch = 1u << 28,
        kInsertResultCntInResultList = 1u << 29,
        kIncrementalSearch = 1u << 31,
    };
    static constexpr std::uint32_t kRangeBits = 0xF;
    static constexpr std::uint32_t kUnusedBits = 1u << 7 | 1u << 15 | 1u << 18 | 1u << 30;
    static constexpr int kDefaultWordDistance = 10;

    template <class Member, class Value>
    static bool set(Member& member, Value value) {
        member = value;
        return true;
    }
    bool setFlag(Flag flag, bool on) { return set(flags_, on ? flags_ | flag : flags_ & ~flag); }

    void applyFlagWord(std::uint32_t word);
    void readValues(std::string_view text);
    void readFieldPart(std::string_view text);

    static inline COptionsSearch* globalOptions_ = nullptr;

    eSearchRangeType range_ = kRangeAllBooks;
    std::uint32_t flags_ = kSpecialRemarks | kSpecialCatchwords | kSpecialLinks | kSpecialPens |
                           kSpecialBookmarks | kWholeSpecials | kRelevanceFeedbackSearch;
    bool saveOptions_ = true;
    bool useSynonyms_ = false;
    int wordDistance_ = kDefaultWordDistance;
    int activeBookTableId_ = 0;
    int scrollOffset_ = 0;
    int expectedResults_ = -1;
    int mediaRanges_ = 0;
    int maxOutfileCount_ = 0;
    int outfileSortOrder_ = 0;
    eSmartLevel smartLevel_ = kSmartLevelNone;
    std::string currentBook_;
    std::string searchResultId_;
    std::string mediaCategory_ = ".";
    std::string fieldString_;
    std::string fieldTitle_;
    std::string outfileName_;
    std::string outfileFields_;
    std::string artIdList_;
    std::string section_;
};
