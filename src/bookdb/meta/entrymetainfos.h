#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/strings/textref.h"
#include "storage/index/keyedfile.h"
#include "storage/paged/cfile.h"

class ObjectList;
class ObjectPtr;

/// What an entry's text does not tell about it: themes, weight, links and the like. The answers
/// come from records that are keyed by SGML id (docs/formats/entry-meta.md). Without a record every
/// answer is false.
class EntryMetaInfos {
public:
    /// An entry, named by its SGML id or by its object.
    class Entry {
    public:
        template <TextLike Text>
        Entry(const Text& sgmlId) : sgmlId_(TextRef(sgmlId)) {}
        Entry(const ObjectPtr& object);

        const std::string& sgmlId() const { return sgmlId_; }

    private:
        std::string sgmlId_;
    };
    using Lines = std::vector<std::string>;

    static constexpr char webLinkTag_[] = "weblinks";

    /// Opens name.ki and name.bof, and becomes the one instance even when they are missing.
    explicit EntryMetaInfos(TextRef name);
    EntryMetaInfos(const EntryMetaInfos&) = delete;
    EntryMetaInfos& operator=(const EntryMetaInfos&) = delete;
    ~EntryMetaInfos();

    /// Loads the entry's record.
    bool getMetaInfo(const Entry& entry);
    bool metaInfoPresent(const Entry& entry) { return getMetaInfo(entry); }

    /// Also true for a longer tag that begins so.
    bool entryHasTag(const Entry& entry, std::string_view tag);
    bool isPerson(const Entry& entry) { return entryHasTag(entry, "IsPerson"); }
    bool hasMedia(const Entry& entry) { return entryHasTag(entry, "HasMedia"); }
    bool isNest(const Entry& entry) { return entryHasTag(entry, "IsNest"); }
    bool hasAnimaLink(const Entry& entry) { return entryHasTag(entry, "AnimaLink"); }
    bool hasWeblink(const Entry& entry);

    /// From the tag's first occurrence. True when the value is not empty.
    bool getAttribute(const Entry& entry, std::string_view tag, std::string_view attribute,
                      std::string& value);
    bool getNestKopfId(const Entry& entry, std::string& id);
    bool getArticleWeight(const Entry& entry, std::string& weight);
    bool getArticleWert(const Entry& entry, std::string& value);
    bool getArticleType(const Entry& entry, std::string& type);
    /// From 1 to 15, else 0.
    int getBookId(const Entry& entry);

    /// Replaces `lines` by the items of the tag's block. True when there is one.
    bool getTagLines(const Entry& entry, std::string_view tag, Lines& lines);
    bool getPowerWebTerms(const Entry& entry, Lines& terms);
    bool getThemes(const Entry& entry, Lines& themes);
    /// Appends, with 99 for every number outside 0 to 99.
    bool getThemes(const Entry& entry, std::vector<int>& themes);
    bool getFirstTheme(const Entry& entry, int& theme);

    /// SGML ids. What an update says takes the place of the record.
    bool getWebLinks(const ObjectPtr& object, Lines& ids);
    bool getVisualNet(const ObjectPtr& object, Lines& ids);

    /// These append, and are true when the list is not empty then.
    bool getWebLinks(const ObjectPtr& object, ObjectList& links);
    bool getWEXLinks(const Entry& entry, ObjectList& links);
    static bool getObjectListFromIds(const Lines& ids, ObjectList& objects);

    static std::string makeOpenTag(std::string_view name) { return "<" + std::string(name); }
    static std::string makeStartTag(std::string_view name) { return makeOpenTag(name) + ">"; }
    static std::string makeEndTag(std::string_view name) { return "</" + std::string(name) + ">"; }

private:
    keyed_file keyIndex_;
    /// Null unless both files are open.
    CFilePtr recordFile_;
    std::string metaText_;
};

/// Null unless the edition has made an instance, which this one does not.
EntryMetaInfos* entryMetaInfos();
