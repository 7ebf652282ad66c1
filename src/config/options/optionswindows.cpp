#include "config/options/optionswindows.h"

#include <algorithm>

#include "base/hooks/databasefactory.h"
#include "base/util/numbers.h"
#include "config/settings/profile.h"

namespace {

constexpr const char* kDialogPositionKey = "EntrySearchDlgPosition";

constexpr unsigned kShortestTitleLimit = 10;
constexpr unsigned kLongestTitleLimit = 999;
constexpr unsigned kMostWindows = 50;

}  // namespace

template <class Self, class Visitor>
void COptionsWindows::forEachKey(Self& self, Visitor visit) {
    visit("OptionsWindowsMaxTitleLen", self.maxTitleLen_, 20);
    visit("OptionsWindowsMaxEntryWindows", self.maxEntryWindows_, 5);
    visit("OptionsWindowsMaxListWindows", self.maxListWindows_, 5);
    visit("OptionsWindowsTitleLenLimited", self.titleLenLimited_, true);
    visit("OptionsMultipleEntries", self.multipleEntries_, false);
    visit("DynamicAbbrevExpand", self.dynamicAbbrevExpand_, true);
    visit("ShowBookWarning", self.showBookWarning_, true);
    visit("AlwaysSortUserbook", self.alwaysSortUserbook_, true);
    visit("PlayIntro", self.playIntro_, true);
    visit("ImplicitFullTextSearch", self.implicitFullTextSearch_, true);
    visit("ImplicitHeaderSearch", self.implicitHeaderSearch_, true);
    visit("ImplicitPhoneticSearch", self.implicitPhoneticSearch_, false);
    visit("ImplicitFullTextSearchMin", self.implicitFullTextSearchMin_, 4);
    visit("ImplicitHeaderSearchMin", self.implicitHeaderSearchMin_, 4);
    visit("ImplicitPhoneticSearchMin", self.implicitPhoneticSearchMin_, 4);
    visit("ImplicitSearch", self.implicitSearch_, true);
    visit("ImplicitLemmatizerSearch", self.implicitLemmatizerSearch_, true);
    visit("ImplicitMaxIncremental", self.implicitMaxIncremental_, 4);
    visit("CloseDlgAfterEntrySearch", self.closeDlgAfterEntrySearch_, true);
    visit("MaximizedEntryWnd", self.maximizedEntryWnd_, false);
    visit("SingleClickInterface", self.singleClickInterface_, true);
    visit("QueryObjectSheetMode", self.queryObjectSheetMode_, false);
    visit("EditToolsVisible", self.editToolsVisible_, false);
}

COptionsWindows* optionsWindows() {
    return COptionsWindows::theOneAndOnlyThis_;
}

COptionsWindows::COptionsWindows() {
    if (!theOneAndOnlyThis_) theOneAndOnlyThis_ = this;
}

COptionsWindows::COptionsWindows(std::string_view section) : COptionsWindows() {
    SetSection(section);
    ReadOptions();
}

COptionsWindows::~COptionsWindows() {
    if (theOneAndOnlyThis_ == this) theOneAndOnlyThis_ = nullptr;
}

bool COptionsWindows::ReadOptions() {
    forEachKey(*this, [this]<class Value>(const char* key, Value& member, int defaultValue) {
        member = static_cast<Value>(getProfileInt(sectionName_, key, defaultValue));
    });
    SetMaxTitleLen(maxTitleLen_);
    SetMaxEntryWindows(maxEntryWindows_);
    SetMaxListWindows(maxListWindows_);
    implicitMaxIncremental_ = std::clamp(implicitMaxIncremental_, 0, kLongestImplicitTerm);
    for (unsigned* length :
         {&implicitFullTextSearchMin_, &implicitHeaderSearchMin_, &implicitPhoneticSearchMin_}) {
        *length = std::min(*length, unsigned{kLongestImplicitTerm});
    }

    const std::string position = getProfileString(sectionName_, kDialogPositionKey, "0 0");
    std::string_view rest = position;
    entrySearchDlgX_ = takeInt(rest).value_or(entrySearchDlgX_);
    entrySearchDlgY_ = takeInt(rest).value_or(entrySearchDlgY_);
    return true;
}

bool COptionsWindows::WriteOptions() const {
    forEachKey(*this, [this](const char* key, auto member, int /*defaultValue*/) {
        writeProfileInt(sectionName_, key, static_cast<int>(member));
    });
    writeProfileString(sectionName_, kDialogPositionKey,
                       std::to_string(static_cast<int>(entrySearchDlgX_)) + ' ' +
                           std::to_string(static_cast<int>(entrySearchDlgY_)));
    return true;
}

unsigned COptionsWindows::normalizeValue(unsigned value, unsigned min, unsigned max) {
    return value < min ? min : std::min(value, max);
}

unsigned COptionsWindows::SetMaxTitleLen(unsigned value) {
    return maxTitleLen_ = normalizeValue(value, kShortestTitleLimit, kLongestTitleLimit);
}

unsigned COptionsWindows::SetMaxEntryWindows(unsigned value) {
    return maxEntryWindows_ = normalizeValue(value, 1, kMostWindows);
}

unsigned COptionsWindows::SetMaxListWindows(unsigned value) {
    return maxListWindows_ = normalizeValue(value, 1, kMostWindows);
}

bool COptionsWindows::getImplicitSearch() const {
    return implicitSearch_ && databaseFactory()->supportSmartSearchMode();
}

void COptionsWindows::setEntrySearchDlgPosition(unsigned x, unsigned y) {
    entrySearchDlgX_ = x;
    entrySearchDlgY_ = y;
}

void COptionsWindows::getEntrySearchDlgPosition(unsigned* x, unsigned* y) const {
    *x = entrySearchDlgX_;
    *y = entrySearchDlgY_;
}
