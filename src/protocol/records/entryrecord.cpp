/*
 * Turns a hit into the text record of its entry, or into the title alone. The builder does all its
 * reading in the constructor: one of three title readers, chosen by the kind of book, strips the
 * title and settles the data type, the id and the place of the data. The const record methods then
 * write these findings down as lines. Lists and records share the builder, which keeps their
 * titles alike. Building may change the flags of the hit it is given.
 */
#include "protocol/records/entryrecord.h"

#include "base/hooks/databasefactory.h"
#include "base/util/ascii.h"
#include "bookdb/atlas/maplist.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/meta/entrypointmapper.h"
#include "bookdb/update/updateinfo.h"
#include "objects/core/hgconst.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/records/mediakinds.h"
#include "protocol/records/recordtext.h"
#include "protocol/records/titlesuffix.h"

namespace {

// Data types of hits.
constexpr std::uint32_t kAliasBit = 4;
// Contains the alias bit as well (255 & 4 is 4), so isAlias() has to exclude it explicitly.
constexpr std::uint32_t kUnknownType = 255;
// This value and the next both contain kAliasBit (20 = 16 + 4, 28 = 16 + 8 + 4), so a hit
// rewritten with either still passes isAlias().
constexpr std::uint32_t kAliasOfText = 20;
constexpr std::uint32_t kAliasOfOtherData = 28;

// Numbers in title suffixes.
constexpr int kLinkData = 32;
// Compared with the kind in a suffix, whereas the equal kLinkData is compared with a data type;
// the two are not interchangeable.
constexpr int kTesmar3Kind = 32;
constexpr int kSpecialistSource = 109;
constexpr int kPremiumSource = 505;

std::string oldSgmlIdOf(std::uint32_t entryPoint) {
    const EntryPointMapper* mapper = entryPointMapper();
    return mapper ? mapper->sgmlIdForOldEntryPoint(entryPoint) : "";
}

/// First finds out what the entry's title says about it, then writes that down.
class EntryRecordBuilder {
public:
    EntryRecordBuilder(HighLevelDataBase& database, const LexiconSingleFileDescription& book,
                       S_result& hit, std::string rawTitle);

    bool isMediaLink() const { return dataType_ == kLinkData && linkSource_ != 0; }
    const RString& title() const { return title_; }
    Object mediaLinkRecord() const;
    Object plainRecord() const;

private:
    void readMediaTitle();
    void readTesmar3Title();
    void readOrdinaryTitle();
    void followSuffix();
    void redirectTo(std::uint32_t target);

    void appendTextLines(std::string& record, std::string_view sgmlId) const;
    std::string idOf(std::uint32_t entryPoint) const {
        return objectIdIn(book_.shortName, entryPoint);
    }

    // The book and the hit are held by reference, so both must outlive the builder.
    const LexiconSingleFileDescription& book_;
    S_result& hit_;
    // Must be declared before title_, which is initialized from it. It keeps the uncut title,
    // which is still needed once title_ has been shortened.
    const std::string rawTitle_;

    // The id that the record states. It differs from dataEntryPoint_ for an alias, which keeps its
    // own id but points to the text of another entry.
    std::uint32_t id_;
    std::uint32_t dataEntryPoint_;
    // Can be negative: followSuffix() and appendTextLines() both test for such values.
    int dataType_;
    RString title_;
    TitleSuffix suffix_;
    bool isAlias_ = false;
    bool refersToMedium_ = false;
    std::uint32_t linkSource_ = 0;
    std::string nestLine_;
    std::string referenceLines_;
};

EntryRecordBuilder::EntryRecordBuilder(HighLevelDataBase& database,
                                       const LexiconSingleFileDescription& book, S_result& hit,
                                       std::string rawTitle)
    : book_(book),
      hit_(hit),
      rawTitle_(std::move(rawTitle)),
      id_(hit.entryPoint()),
      dataEntryPoint_(hit.entryPoint()),
      dataType_(database.get_data_type(&hit)),
      title_(rawTitle_) {
    if (databaseFactory()->supportQR7MXDatabaseFeatures() && database.isQR7Media(book.id, id_)) {
        readMediaTitle();
    } else if (database.isTesmar3(book.id)) {
        readTesmar3Title();
    } else {
        readOrdinaryTitle();
    }
    // Only followSuffix() sets isAlias_, so a hit that has the bit for another reason, such as
    // flags of 255, is reset to plain text here.
    if (!isAlias_ && (hit_.flags & kAliasBit)) hit_.flags = kTextData;
}

void EntryRecordBuilder::readMediaTitle() {
    const std::optional<TitleSuffix> suffix = TitleSuffix::find(title_);
    if (!suffix) return;

    const bool updated = databaseFactory()->isUpdatedEntry(id_);
    title_.resize(suffix->start);
    suffix_.kind = suffix->kind;
    dataType_ = suffix->dataType.value_or(dataType_);
    if (dataType_ == kTextData && !updated) dataType_ = kMapMedia;

    refersToMedium_ = suffix->target > 0;
    if (!refersToMedium_) return;
    // An updated entry keeps its own entry point as the source and ignores the target in the
    // suffix.
    if (!updated) dataEntryPoint_ = suffix->target;
    appendLine(referenceLines_, "Src=", idOf(dataEntryPoint_));
    // Comes after the "Src=" line on purpose: that line names the medium, while the path is to
    // lead to the map at these coordinates.
    if (suffix->latitude) {
        dataEntryPoint_ = MapList::entryPointForMap(*suffix->longitude, *suffix->latitude);
    }
}

void EntryRecordBuilder::readTesmar3Title() {
    // Cuts at the first '@' before a digit other than 2: "Ab@2x@3" becomes "Ab@2x". The resize
    // also ends the loop, since `at` is then the length.
    for (std::size_t at = 0; at + 1 < title_.size(); ++at) {
        const char next = title_[at + 1];
        if (title_[at] == '@' && ascii::isDigit(next) && next != '2') title_.resize(at);
    }

    constexpr std::string_view kReferenceMark = "@C";
    // Searches the raw title because the loop above may have cut the mark off title_.
    const std::size_t mark = rawTitle_.find(kReferenceMark);
    if (mark == rawTitle_.npos) return;
    std::string_view reference = std::string_view(rawTitle_).substr(mark + kReferenceMark.size());
    const std::size_t blank = reference.find(' ');
    // In "Word@C0x1f 10 20" the number is 0x1f and the position " 10 20". It is taken before
    // takeInt() consumes the front of `reference`.
    const std::string_view position = blank == reference.npos ? "" : reference.substr(blank);

    dataEntryPoint_ = takeInt(reference, kDetectBase).value_or(dataEntryPoint_);
    appendLine(referenceLines_, "Src=", idOf(dataEntryPoint_));
    if (!position.empty()) appendLine(referenceLines_, "Pos=", position);
}

void EntryRecordBuilder::readOrdinaryTitle() {
    if (const std::optional<TitleSuffix> suffix = TitleSuffix::find(title_)) {
        suffix_ = *suffix;
        followSuffix();
        title_.resize(suffix_.start);
        if (title_.ends_with(' ')) title_.pop_back();
        LocalDatabaseProt::extractNestId(title_, nestLine_);
    } else if (book_.updateInfo) {
        // Without a suffix the title stays as it is, but in an updated book the entry may have
        // moved, so its id is looked up anew.
        redirectTo(book_.updateInfo->getPhysicalEntrpt(id_));
    }

    if (databaseFactory()->isZF()) {
        title_.subst("\\F{_UE}", "\\F{_EW}").subst("\\F{UE_}", "\\F{EW_}");
    }
}

void EntryRecordBuilder::followSuffix() {
    dataType_ = suffix_.dataType.value_or(dataType_);
    // Has to be asked before the flags are rewritten below.
    isAlias_ = isAlias(hit_);
    if (isAlias_) {
        hit_.flags = dataType_ < -1 ? kAliasOfOtherData : kAliasOfText;
        // Only the data moves, not the id: an alias at 0x100 with target 0x200 gives an
        // "ObjectID=" for 0x100 and a "Path=" for 0x200.
        if (suffix_.target > 0) dataEntryPoint_ = suffix_.target;
        return;
    }

    if (!suffix_.dataType || suffix_.target <= 0) return;
    if (suffix_.kind == TitleSuffix::kMediaLinkKind) {
        // The target is only remembered; id and data stay with the entry. isMediaLink() requires
        // kLinkData as well, so another data type still gives a plain record.
        linkSource_ = suffix_.target;
    } else {
        redirectTo(suffix_.target);
    }
}

void EntryRecordBuilder::redirectTo(std::uint32_t target) {
    if (book_.updateInfo) target = book_.updateInfo->getNewPhysicalEntrpt(target);
    // A text that an update has removed is at 0, which as an id is the hyper root.
    if (target != 0) id_ = dataEntryPoint_ = target;
}

void EntryRecordBuilder::appendTextLines(std::string& record, std::string_view sgmlId) const {
    appendLine(record, "DocumentType=", "text");
    if (dataType_ == kTextData || dataType_ == -kTextData) {
        if (suffix_.sourceCode == kSpecialistSource) appendLine(record, "Quelle=", "Fachartikel");
        if (suffix_.sourceCode == kPremiumSource) appendLine(record, "Quelle=", "Premium");
    }
    if (dataType_ == kSoundMedia && !soundCategoryOf(suffix_.kind).empty()) {
        appendLine(record, "DestInfo2=", soundCategoryOf(suffix_.kind));
    }
    if (dataType_ == kMapMedia && refersToMedium_) {
        appendLine(record, "DestTitle=", title_.empty() ? rawTitle_ : title_);
    }

    // The kind found from type, suffix and title takes precedence; a "wl_" id counts only if there
    // is none, and text is the last resort.
    std::string_view mediaKind = mediaKindOf(dataType_, suffix_.kind, title_);
    if (mediaKind.empty() && ascii::startsWithIgnoringCase(sgmlId, "wl_")) {
        mediaKind = HgConst::rsWeb;
    }
    if (mediaKind.empty()) {
        const bool isTesmar3 =
            book_.shortName == "TZ3NEU" || (dataType_ == kTextData && suffix_.kind == kTesmar3Kind);
        // The lookup of ids compares this line with "text/utf" to recognize further headwords, so
        // a changed value would alter which record it returns.
        appendLine(record, "MimeType=", isTesmar3 ? "Tesmar3" : "text/utf");
    } else {
        appendLine(record, "MimeType=", "MediaText");
        appendLine(record, "SubType=", mediaKind);
    }
    record += referenceLines_;
}

Object EntryRecordBuilder::plainRecord() const {
    std::string sgmlId = oldSgmlIdOf(hit_.entryPoint());

    Object record;
    appendLine(record, "ObjectID=", idOf(id_));
    record += nestLine_;
    appendLine(record, "Title=", title_);
    appendLine(record, "Type=", "Document");
    if (dataType_ == kObjectData) {
        appendLine(record, "DocumentType=", "MetaFile");
    } else {
        appendTextLines(record, sgmlId);
    }
    // DataPath::parse() reads this form back when an alias is followed to its text.
    appendLine(record, "Path=LD", hexId(dataEntryPoint_) + " 0xffffffff");
    appendLine(record, LocalDatabaseProt::KelvoBaseAttribute, "UTF-text");

    // The id of the hit takes precedence; the place of the data is tried second. An id found only
    // here comes too late for the "wl_" test in appendTextLines().
    if (sgmlId.empty()) sgmlId = oldSgmlIdOf(dataEntryPoint_);
    if (!sgmlId.empty()) appendLine(record, "SgmlId=", sgmlId);
    return record;
}

Object EntryRecordBuilder::mediaLinkRecord() const {
    Object record = "ObjectID=-1\n";
    appendLine(record, "Title=", title_);
    appendLine(record, "DestTitle=", title_);
    record += "Type=Anchor\nLinkType=KelvoAnchor\nSubType=MediaLink\nTAnchor=Src\n";
    appendLine(record, "SubDoc=MediaImage:", idOf(dataEntryPoint_));
    appendLine(record, "Src=", idOf(linkSource_));
    return record;
}

}  // namespace

bool isAlias(const S_result& hit) {
    return (hit.flags & kAliasBit) && hit.flags != kUnknownType;
}

Object entryRecord(HighLevelDataBase& database, const LexiconSingleFileDescription& book,
                   S_result& hit, bool keepPlainEntry) {
    const EntryRecordBuilder entry(database, book, hit, database.getTitle(&hit));
    return entry.isMediaLink() && !keepPlainEntry ? entry.mediaLinkRecord() : entry.plainRecord();
}

// Names the two cases in which a reader changes a title that has no suffix: the substitution for
// isZF() and the cut at '@' for Tesmar3. A further change of that sort must be excluded here too,
// or entryTitle() would return the unchanged title.
bool keepsStoredTitles(const LexiconSingleFileDescription& book) {
    return !databaseFactory()->isZF() && !(book.hierarchy && book.hierarchy->isTesmar3());
}

std::string entryTitle(HighLevelDataBase& database, const LexiconSingleFileDescription& book,
                       const S_result& hit, std::string_view storedTitle, bool keepsStored) {
    // A title without a suffix is shown as it is stored, except in two kinds of book. This is the
    // title of nearly every row of the headword list, which asks for forty at each keystroke.
    if (keepsStored && !TitleSuffix::find(storedTitle)) return std::string(storedTitle);
    // A copy, because the builder may rewrite the flags and the caller's hit is const.
    S_result entryHit = hit;
    const EntryRecordBuilder entry(database, book, entryHit, std::string(storedTitle));
    return entry.isMediaLink() ? std::string() : std::string(entry.title());
}
