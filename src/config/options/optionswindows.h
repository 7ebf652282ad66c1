#pragma once

#include <string>
#include <string_view>

/// How windows behave, and when a search widens by itself.
class COptionsWindows {
public:
    /// The most characters that the implicit search's lengths may count.
    static constexpr int kLongestImplicitTerm = 99;

    COptionsWindows();
    /// Reads that settings section.
    explicit COptionsWindows(std::string_view section);
    COptionsWindows(const COptionsWindows&) = default;
    COptionsWindows& operator=(const COptionsWindows&) = default;
    ~COptionsWindows();

    void SetSection(std::string_view section) { sectionName_ = section; }
    /// Numbers are brought into the ranges that their setters and the settings dialog keep.
    bool ReadOptions();
    bool WriteOptions() const;

    static unsigned normalizeValue(unsigned value, unsigned min, unsigned max);

    /// These three setters clamp the value and answer what they stored.
    unsigned SetMaxTitleLen(unsigned value);
    unsigned GetMaxTitleLen() const { return maxTitleLen_; }
    unsigned SetMaxEntryWindows(unsigned value);
    unsigned GetMaxEntryWindows() const { return maxEntryWindows_; }
    unsigned SetMaxListWindows(unsigned value);
    unsigned GetMaxListWindows() const { return maxListWindows_; }

    void SetTitleLenLimited(bool on) { titleLenLimited_ = on; }
    bool GetTitleLenLimited() const { return titleLenLimited_; }
    void SetMultipleEntries(bool on) { multipleEntries_ = on; }
    bool GetMultipleEntries() const { return multipleEntries_; }

    /// Tooltips spell out the abbreviations of an article.
    void setDynamicAbbrevExpand(bool on) { dynamicAbbrevExpand_ = on; }
    bool getDynamicAbbrevExpand() const { return dynamicAbbrevExpand_; }

    /// Warn about unknown books.
    void setShowBookWarning(bool on) { showBookWarning_ = on; }
    bool getShowBookWarning() const { return showBookWarning_; }

    /// Lasts for one run only: it is never stored.
    void setAutomticSearchForUpdates(bool on) { automticSearchForUpdates_ = on; }
    bool getAutomticSearchForUpdates() const { return automticSearchForUpdates_; }

    void setAlwaysSortUserbook(bool on) { alwaysSortUserbook_ = on; }
    bool getAlwaysSortUserbook() const { return alwaysSortUserbook_; }
    void setPlayIntro(bool on) { playIntro_ = on; }
    bool getPlayIntro() const { return playIntro_; }

    /// When no headword is found, search the full text.
    void setImplicitFullTextSearch(bool on) { implicitFullTextSearch_ = on; }
    bool getImplicitFullTextSearch() const { return implicitFullTextSearch_; }

    /// Search the term as a main or secondary headword.
    void setImplicitHeaderSearch(bool on) { implicitHeaderSearch_ = on; }
    bool getImplicitHeaderSearch() const { return implicitHeaderSearch_; }

    /// When nothing is found, search headwords that sound alike.
    void setImplicitPhoneticSearch(bool on) { implicitPhoneticSearch_ = on; }
    bool getImplicitPhoneticSearch() const { return implicitPhoneticSearch_; }

    void setImplicitFullTextSearchMin(unsigned value) { implicitFullTextSearchMin_ = value; }
    unsigned getImplicitFullTextSearchMin() const { return implicitFullTextSearchMin_; }
    void setImplicitHeaderSearchMin(unsigned value) { implicitHeaderSearchMin_ = value; }
    unsigned getImplicitHeaderSearchMin() const { return implicitHeaderSearchMin_; }
    void setImplicitPhoneticSearchMin(unsigned value) { implicitPhoneticSearchMin_ = value; }
    unsigned getImplicitPhoneticSearchMin() const { return implicitPhoneticSearchMin_; }

    /// The switch above all implicit searches. It reads false in an edition without them.
    void setImplicitSearch(bool on) { implicitSearch_ = on; }
    bool getImplicitSearch() const;

    void setImplicitLemmatizerSearch(bool on) { implicitLemmatizerSearch_ = on; }
    bool getImplicitLemmatizerSearch() const { return implicitLemmatizerSearch_; }

    /// Terms up to this length show the alphabetical list.
    void setImplicitMaxIncremental(int value) { implicitMaxIncremental_ = value; }
    int getImplicitMaxIncremental() const { return implicitMaxIncremental_; }

    void setCloseDlgAfterEntrySearch(bool on) { closeDlgAfterEntrySearch_ = on; }
    bool getCloseDlgAfterEntrySearch() const { return closeDlgAfterEntrySearch_; }
    void setMaximizedEntryWnd(bool on) { maximizedEntryWnd_ = on; }
    bool getMaximizedEntryWnd() const { return maximizedEntryWnd_; }

    /// Items of lists and trees open with a single click.
    void setSingleClickInterface(bool on) { singleClickInterface_ = on; }
    bool getSingleClickInterface() const { return singleClickInterface_; }

    void setQueryObjectSheetMode(bool on) { queryObjectSheetMode_ = on; }
    bool getQueryObjectSheetMode() const { return queryObjectSheetMode_; }
    void setEditToolsVisible(bool on) { editToolsVisible_ = on; }
    bool getEditToolsVisible() const { return editToolsVisible_; }

    void setEntrySearchDlgPosition(unsigned x, unsigned y);
    void getEntrySearchDlgPosition(unsigned* x, unsigned* y) const;

private:
    friend COptionsWindows* optionsWindows();

    /// Calls `visit(key, member, default)` for each flag and number that is stored.
    template <class Self, class Visitor>
    static void forEachKey(Self& self, Visitor visit);

    static inline COptionsWindows* theOneAndOnlyThis_ = nullptr;

    unsigned maxTitleLen_ = 20;
    unsigned maxEntryWindows_ = 5;
    unsigned maxListWindows_ = 5;
    bool titleLenLimited_ = true;
    bool multipleEntries_ = false;
    bool dynamicAbbrevExpand_ = true;
    bool showBookWarning_ = true;
    bool automticSearchForUpdates_ = false;
    bool alwaysSortUserbook_ = true;
    bool playIntro_ = true;
    bool implicitFullTextSearch_ = true;
    bool implicitHeaderSearch_ = true;
    bool implicitPhoneticSearch_ = false;
    unsigned implicitFullTextSearchMin_ = 4;
    unsigned implicitHeaderSearchMin_ = 4;
    unsigned implicitPhoneticSearchMin_ = 4;
    bool implicitSearch_ = true;
    bool implicitLemmatizerSearch_ = true;
    int implicitMaxIncremental_ = 4;
    bool closeDlgAfterEntrySearch_ = true;
    bool maximizedEntryWnd_ = true;
    bool singleClickInterface_ = false;
    bool queryObjectSheetMode_ = false;
    bool editToolsVisible_ = false;
    unsigned entrySearchDlgX_ = 0;
    unsigned entrySearchDlgY_ = 0;
    std::string sectionName_ = "dummySection";
};

/// The first instance that was made, for as long as it lives; null otherwise. In the program that
/// is the member of `globalKelvoOptions()`.
COptionsWindows* optionsWindows();
