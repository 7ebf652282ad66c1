/*
 * Answers questions about an entry from a text record that is looked up by SGML id. The id leads
 * through the key index to an offset in the record file, and the text from there to the end tag
 * becomes metaText_, which the queries search as plain text. Each load replaces the text of the
 * one before, and a failed load leaves it empty, so that the searches find nothing. Web links and
 * visnet ids come from UpdateInfo when it has an answer, otherwise from the record.
 */
#include "bookdb/meta/entrymetainfos.h"

#include <algorithm>

#include "base/files/fullfilename.h"
#include "base/strings/stdstringutils.h"
#include "base/util/numbers.h"
#include "bookdb/update/updateinfo.h"
#include "facade/objects/lookups.h"
#include "objects/core/hgobject.h"
#include "objects/core/objectlist.h"

namespace {

constexpr std::string_view kRecordTag = "entry";
constexpr std::string_view kRecordEnd = "</entry>";
constexpr std::size_t kChunkSize = 4096;
constexpr unsigned kOtherTheme = 99;
constexpr int kMaxBookNumber = 15;

EntryMetaInfos* theOneAndOnlyEntryMetaInfos_ = nullptr;

/// Up to and including the end tag, or all that is left.
std::string readRecord(CFILE* file) {
    std::string record;
    for (bool more = true; more;) {
        char chunk[kChunkSize];
        const std::size_t count = cfread(chunk, 1, kChunkSize, file);
        // The end tag may be split between two chunks, so the search starts 8 characters before
        // the new text: with 4096 characters gathered so far, at 4088.
        const std::size_t searchFrom = record.size() - std::min(record.size(), kRecordEnd.size());
        record += TextRef(chunk, count).untilNul();
        if (const std::size_t end = record.find(kRecordEnd, searchFrom); end != record.npos)
            return record.substr(0, end + kRecordEnd.size());
        more = count == kChunkSize;
    }
    return record;
}

/// What stands between the first `open` and the next `close`; empty when either is missing.
std::string_view between(std::string_view text, std::string_view open, char close) {
    // The result is a view into the caller's text and must be used before that text changes.
    const std::size_t start = text.find(open);
    if (start == text.npos) return {};
    text.remove_prefix(start + open.size());
    const std::size_t end = text.find(close);
    return end == text.npos ? std::string_view() : text.substr(0, end);
}

}  // namespace

EntryMetaInfos* entryMetaInfos() {
    return theOneAndOnlyEntryMetaInfos_;
}

EntryMetaInfos::Entry::Entry(const ObjectPtr& object) {
    if (object) sgmlId_ = object->sgmlId();
}

EntryMetaInfos::EntryMetaInfos(TextRef name) {
    const auto pathWith = [name](const char* extension) {
        return GetFullFileName(getApplicationPath(), std::string(name) + extension);
    };
    // The record file is opened only after the key index, so a non-null recordFile_ vouches for
    // both and getMetaInfo tests nothing else.
    if (keyIndex_.openForRead(pathWith(".ki")) == 0) recordFile_ = cfopen(pathWith(".bof"), "r");
    theOneAndOnlyEntryMetaInfos_ = this;
}

EntryMetaInfos::~EntryMetaInfos() {
    // A later instance may have taken the place already and must then stay registered.
    if (theOneAndOnlyEntryMetaInfos_ == this) theOneAndOnlyEntryMetaInfos_ = nullptr;
}

bool EntryMetaInfos::getMetaInfo(const Entry& entry) {
    // Cleared before any check can fail, since getAttribute and getTagLines ignore the result and
    // search the text anyway; an old record would answer for the wrong entry.
    metaText_.clear();
    if (entry.sgmlId().empty() || !recordFile_) return false;
    if (keyIndex_.find(entry.sgmlId(), SEARCH_EQUAL) != 0) return false;

    // actKeyData belongs to the key just found, so it is read only after a successful find. The
    // index stores the offset plus one: value 1 is offset 0.
    const std::int64_t offset = std::int64_t{keyIndex_.actKeyData->value} - 1;
    if (cfseek(recordFile_.get(), offset, SEEK_SET) != 0) return false;
    metaText_ = readRecord(recordFile_.get());
    return true;
}

bool EntryMetaInfos::entryHasTag(const Entry& entry, std::string_view tag) {
    return getMetaInfo(entry) && metaText_.find(makeOpenTag(tag)) != metaText_.npos;
}

bool EntryMetaInfos::hasWeblink(const Entry& entry) {
    // Unlike entryHasTag, this asks for the closing bracket too, so a longer tag name does not
    // match.
    return getMetaInfo(entry) && metaText_.find(makeStartTag(webLinkTag_)) != metaText_.npos;
}

bool EntryMetaInfos::getAttribute(const Entry& entry, std::string_view tag,
                                  std::string_view attribute, std::string& value) {
    getMetaInfo(entry);
    const std::string_view attributes = between(metaText_, makeOpenTag(tag), '>');
    // From the attributes wert="12" type="a", asking for wert gives 12. The space before the name
    // keeps type from matching inside subtype.
    value = between(attributes, ' ' + std::string(attribute) + "=\"", '"');
    return !value.empty();
}

bool EntryMetaInfos::getNestKopfId(const Entry& entry, std::string& id) {
    return getAttribute(entry, kRecordTag, "kopf", id);
}

bool EntryMetaInfos::getArticleWeight(const Entry& entry, std::string& weight) {
    return getAttribute(entry, kRecordTag, "artweight", weight);
}

bool EntryMetaInfos::getArticleWert(const Entry& entry, std::string& value) {
    return getAttribute(entry, kRecordTag, "wert", value);
}

bool EntryMetaInfos::getArticleType(const Entry& entry, std::string& type) {
    return getAttribute(entry, kRecordTag, "type", type);
}

int EntryMetaInfos::getBookId(const Entry& entry) {
    std::string value;
    getAttribute(entry, "VQ", "BookId", value);
    const int number = leadingInt(value);
    return number >= 1 && number <= kMaxBookNumber ? number : 0;
}

bool EntryMetaInfos::getTagLines(const Entry& entry, std::string_view tag, Lines& lines) {
    lines.clear();
    getMetaInfo(entry);
    const std::string open = makeOpenTag(tag);
    const std::size_t start = metaText_.find(open);
    const std::size_t end = metaText_.find(makeEndTag(tag));
    if (start == metaText_.npos || end == metaText_.npos || end < start) return false;
    // The end tag lies behind the start, so there is a character after the name. It must end the
    // name: a match at the beginning of ThemesOld is turned down for Themes.
    const char behindName = metaText_[start + open.size()];
    if (behindName != '>' && behindName != '\n' && behindName != ' ') return false;

    // The first piece is the line of the opening tag, the last one that of the end tag.
    Lines pieces;
    // A block with 3, an empty line and 12 between its tag lines yields 3 and 12. A block written
    // on a single line yields nothing, as its only piece is the opening one.
    splitIntoFields(metaText_.substr(start, end - start), "\n", pieces);
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
        if (!pieces[i].empty()) lines.push_back(std::move(pieces[i]));
    }
    return !lines.empty();
}

bool EntryMetaInfos::getPowerWebTerms(const Entry& entry, Lines& terms) {
    return getTagLines(entry, "bestwords", terms);
}

bool EntryMetaInfos::getThemes(const Entry& entry, Lines& themes) {
    return getTagLines(entry, "Themes", themes);
}

bool EntryMetaInfos::getThemes(const Entry& entry, std::vector<int>& themes) {
    Lines lines;
    getThemes(entry, lines);
    // Converted to unsigned, a negative number becomes very large, so one minimum covers both
    // sides: 7 stays 7, while 120 and -1 become 99.
    for (const std::string& line : lines)
        themes.push_back(static_cast<int>(std::min<unsigned>(leadingInt(line), kOtherTheme)));
    return !themes.empty();
}

bool EntryMetaInfos::getFirstTheme(const Entry& entry, int& theme) {
    Lines lines;
    // True means at least one line, so front() exists. The number is passed on without the limit
    // of 99, and theme keeps its value on failure.
    if (!getThemes(entry, lines)) return false;
    theme = leadingInt(lines.front());
    return true;
}

bool EntryMetaInfos::getWebLinks(const ObjectPtr& object, Lines& ids) {
    ids.clear();
    // An update that answers is final, even with an empty list; the record is then not read.
    if (UpdateInfo::getWebLinks(object, ids)) return !ids.empty();
    return getTagLines(object, webLinkTag_, ids);
}

bool EntryMetaInfos::getVisualNet(const ObjectPtr& object, Lines& ids) {
    ids.clear();
    if (UpdateInfo::getVisualNet(object, ids)) return !ids.empty();
    return getTagLines(object, "visnet", ids);
}

bool EntryMetaInfos::getWebLinks(const ObjectPtr& object, ObjectList& links) {
    Lines ids;
    getWebLinks(object, ids);
    return getObjectListFromIds(ids, links);
}

bool EntryMetaInfos::getWEXLinks(const Entry& entry, ObjectList& links) {
    std::string id;
    // Without the attribute the list is left alone, and the result tells whether it held something
    // before.
    return getAttribute(entry, "WEX", "LinkId", id) ? getObjectListFromIds({id}, links)
                                                    : !links.empty();
}

bool EntryMetaInfos::getObjectListFromIds(const Lines& ids, ObjectList& objects) {
    for (const std::string& id : ids) {
        if (ObjectPtr object = getObjFromSGMLId(id)) objects.addTail(std::move(object));
    }
    return !objects.empty();
}
