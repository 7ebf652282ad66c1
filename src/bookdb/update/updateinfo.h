#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/hooks/updateservices.h"
#include "bookdb/update/updatenodetable.h"
#include "storage/hierarchy/hierarchyupdates.h"

class C_FileLineBuffer;
class ObjectPtr;

/// How a book's update relates to the book as published (docs/formats/update-description.md). It
/// never changes once it is read.
///
/// A *physical* entry point locates a text, a *virtual* one is an entry's place in the book's
/// order. Every mapping returns its argument when the update does not touch it.
class UpdateInfo : public HierarchyUpdates {
public:
    using Date = UpdateServices::Date;

    /// The internal flags of an update's nodes, besides `kNodeText`.
    static constexpr int kMarkedTitleFlags = 32;
    static constexpr int kWithoutTextFlags = 176;

    static constexpr const char* updateIniSection = "InternetUpdate";
    static constexpr const char* iniRegularUpdateCnt = "RegularUpdateCnt";

    /// Reads the book's description in the variant that the edition uses. Null when it has none.
    static std::unique_ptr<UpdateInfo> loadUpdateInfo(std::string_view bookName, bool network);

    /// The folder of the installed update, relative to a data root.
    static std::string getCurrentRegularUpdatePath();

    /// "2005-02-01", with anything behind it.
    static std::optional<Date> parseDate(std::string_view text);

    // ---- The hierarchy's questions

    HierarchyNode findNode(std::uint32_t entryPoint) const override;
    HierarchyNode findDocumentNode(std::uint32_t entryPoint,
                                   C_KelvoBaseHierarchy::FindPosition position) const override;
    HierarchyNode getNext(std::uint32_t entryPoint, std::uint32_t low,
                          std::uint32_t high) const override;
    HierarchyNode getPrev(std::uint32_t entryPoint, std::uint32_t low,
                          std::uint32_t high) const override;
    std::optional<std::string_view> getTitle(const HierarchyNode& node) const override;
    int getInternalFlags(const HierarchyNode& node) const override;
    int getUpdatedInternalFlags(std::uint32_t entryPoint) const override;
    /// Both give 0 for a node that is not this update's.
    std::uint32_t getEntrpt(const HierarchyNode& node) const override;
    std::uint32_t getVirtualEntrpt(const HierarchyNode& node) const override;
    static bool isUpdateNode(const HierarchyNode& node) {
        return C_KelvoBaseHierarchy::isUpdateNode(node);
    }

    // ---- Mapping entry points

    std::uint32_t getPhysicalEntrpt(std::uint32_t virtualEntryPoint) const override;
    std::uint32_t getVirtualEntrpt(std::uint32_t physicalEntryPoint) const override;
    /// Where a text was moved to, by one step.
    std::uint32_t getNewPhysicalEntrpt(std::uint32_t oldEntryPoint) const;
    /// Every place that a moved text had before, newest first and down to
    /// `getSmallestPhysicalEntrpt`; empty for a text that is where it was.
    std::vector<std::uint32_t> getFormerPhysicalEntrpts(std::uint32_t physicalEntryPoint) const;
    std::uint32_t getOriginalVirtualEntrpt(std::uint32_t updatedEntryPoint) const;
    std::uint32_t getUpdatedVirtualEntrpt(std::uint32_t formerEntryPoint) const override;

    /// 0 for an update without entries.
    std::uint32_t getLastPhysicalEntrpt() const { return lastPhysical_; }
    /// From the start of the update's first text to the start of its last one.
    std::uint32_t getUtfSize() const;
    bool isUpdateEntryPoint(std::uint32_t entryPoint) const;

    // ---- Kinds of entries

    bool isUpdatedEntry(std::uint32_t entryPoint) const override;
    bool isChangedEntry(std::uint32_t entryPoint) const override;
    bool isNewEntry(std::uint32_t entryPoint) const;
    /// Removed, or moved to another place.
    virtual bool isEntryPointDeleted(std::uint32_t entryPoint) const;

    // ---- Subjects, which only editions with the QR7MX database features read

    bool additionalInfosPresent(std::uint32_t entryPoint) const;
    ZMDUpdateInfo getZMDUpdateInfo(std::uint32_t entryPoint) const;
    int getTheme(std::uint32_t entryPoint) const { return getZMDUpdateInfo(entryPoint).theme; }
    bool getIsPerson(std::uint32_t entryPoint) const;
    bool getHasMedia(std::uint32_t entryPoint) const;
    /// Neither about a person nor with media.
    bool getIsSachartikel(std::uint32_t entryPoint) const;

    // ---- Dates

    /// The latest date in the description. All -1 without statistics lines, all 0 when none of
    /// them has a date.
    Date getLastUpdateDate() const;
    /// Since September 1999.
    int getUpdateMonthsCnt() const;

    // ---- What the incremental updates of all books say about SGML ids

    static std::optional<std::string> sgmlIdForEntryPoint(std::uint32_t entryPoint);
    static std::optional<std::string> sgmlIdForOldEntryPoint(std::uint32_t entryPoint);
    static std::optional<std::uint32_t> entryPointForSgmlId(std::string_view id);
    static std::optional<std::uint32_t> oldEntryPointForSgmlId(std::string_view id);

    /// Append to `ids`. False when the updates list nothing for the object.
    static bool getWebLinks(const ObjectPtr& object, std::vector<std::string>& ids);
    static bool getVisualNet(const ObjectPtr& object, std::vector<std::string>& ids);

protected:
    using EntryPointMap = std::map<std::uint32_t, std::uint32_t>;

    UpdateInfo() = default;

    /// Gives every line that is no comment to `readLine`.
    void readLines(C_FileLineBuffer& lines);
    virtual void readLine(std::string_view line) = 0;

    /// The node of a "NEW:" or "ENTRY-CHG:" line, for the variant to complete. Null for any other
    /// line, and for a malformed one.
    UpdateInfoNode* readEntryLine(std::string_view line);

    /// Once everything is read that `getSmallestPhysicalEntrpt` needs.
    void indexNodes();

    /// Counts a place among those of the update's texts.
    void widenSpan(std::uint32_t physicalEntryPoint);

    std::uint32_t lastPhysical_ = 0;
    std::set<std::uint32_t> deleted_;
    std::set<std::uint32_t> replaced_;
    EntryPointMap oldToNewPhysical_;
    EntryPointMap newToOldPhysical_;
    /// The reverse of `oldToNewPhysical_`, one move at a time.
    EntryPointMap formerPhysical_;
    EntryPointMap formerToUpdatedVirtual_;
    EntryPointMap updatedToFormerVirtual_;

    static std::uint32_t mapped(const EntryPointMap& map, std::uint32_t entryPoint);

private:
    std::vector<UpdateInfoNode> unindexedNodes_;
    UpdateNodeTable nodes_;
    std::vector<std::string> statistics_;
    std::uint32_t smallestPhysical_ = INT32_MAX;
    std::uint32_t largestPhysical_ = 0;
    std::set<std::uint32_t> updated_;
    std::set<std::uint32_t> changed_;
    std::map<std::uint32_t, ZMDUpdateInfo> additionalInfos_;
};
