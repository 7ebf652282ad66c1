/*
 * Finds, steps through and judges the documents of one book's table of contents, so that each
 * yields a key, a line, both or neither. A search gives the node to begin at, steps lead on from
 * there, and the caller hands each node back to have it judged; the walk keeps no position of its
 * own. The edition's features that are held as flags are read at construction and steer the later
 * checks.
 */
#include "facade/headwords/contentswalk.h"

#include <algorithm>

#include "base/encoding/ucsutf.h"
#include "base/hooks/databasefactory.h"
#include "base/hooks/utilsfactory.h"
#include "bookdb/registry/bookfiles.h"
#include "facade/forbiddenentrypoints.h"
#include "facade/headwords/incsearchresults.h"

namespace {

using Contents = C_KelvoBaseHierarchy;

/// Added to the data type of a listed object or sound.
constexpr int kAliasBit = 4;

/// Kinds of nodes that only the multimedia encyclopaedias have.
constexpr int kMultimediaNodes[] = {176, 192};

}  // namespace

// Flags that are neither listed objects or sounds nor supported multimedia kinds count as text:
// 176 stays 176 where the database factory supports the multimedia features, and becomes
// `kTextData` elsewhere.
std::uint8_t lineTypeOf(int flags) {
    if (flags == kSoundData || flags == kUserObjectData || flags == kObjectData) {
        return flags | kAliasBit;
    }
    const bool isMultimedia = std::ranges::count(kMultimediaNodes, flags) > 0;
    return isMultimedia && databaseFactory()->supportQR7MXDatabaseFeatures() ? flags : kTextData;
}

// Book and contents are held by reference, so both must outlive the walk, and `book.hierarchy`
// must not be null. `hidesNoTitle_` is made from two other flags and so has to be declared after
// them.
ContentsWalk::ContentsWalk(const LexiconSingleFileDescription& book, int hierarchyType, bool isOpen)
    : book_(book),
      contents_(*book.hierarchy),
      hierarchyType_(hierarchyType),
      hasMultimedia_(databaseFactory()->supportQR7MXDatabaseFeatures()),
      hasCityTours_(databaseFactory()->supportStadtrundgaenge()),
      hasInteractivities_(databaseFactory()->supportInteraktivitaetenAndPanoramen()),
      hidesNoTitle_(hasCityTours_ && hasInteractivities_) {
    if (!isOpen) open_.emplace(*book.hierarchy);
}

HierarchyNode ContentsWalk::find(std::string_view key, bool* isFoundByKey) const {
    if (isFoundByKey) *isFoundByKey = false;
    if (auto node = findHeadword(contents_, book_.id, hierarchyType_, key)) {
        if (isFoundByKey) *isFoundByKey = true;
        return node;
    }
    // No document was found for the key, so a text meant to sort late leads to the end of the
    // list; `isFoundByKey` stays false.
    if (auto node = findHeadword(contents_, book_.id, hierarchyType_, "ZZZZZZZZZZ")) return node;
    if (isWordList() || book_.mainSize == 0) return {};
    // The last resort is the document at or before the main range's last entry point: start 1000
    // and size 500 give 1499, plus the offset. A size of 0 has no last entry point and is turned
    // away above.
    return contents_.findDocumentNode(offset() + book_.mainStart + book_.mainSize - 1,
                                      Contents::kExactOrPrevious);
}

HierarchyNode ContentsWalk::step(const HierarchyNode& from, bool forward) const {
    const std::uint32_t current = entryPointOf(from);
    HierarchyNode node;
    // An update's documents have no siblings, and lie between those of the file.
    if (!contents_.updateInfo()) {
        node = forward ? contents_.getNext(from) : contents_.getPrev(from);
    }
    // A missing neighbour or a collection is no document to stop at, so the search by entry point
    // decides instead.
    if (!node || Contents::isCollection(node)) {
        node = contents_.findDocumentNode(current, forward ? Contents::kNext : Contents::kPrevious);
    }
    if (!node) return {};

    const std::uint32_t reached = entryPointOf(node);
    // Each step must strictly advance, or a caller's loop might never end: going forward from 500,
    // a node at 500 or 480 ends the walk.
    const bool hasMoved = forward ? reached > current : reached < current;
    return hasMoved && reached > contents_.additionLimit() && entrptInValidRange(reached)
               ? node
               : HierarchyNode{};
}

ContentsWalk::Document ContentsWalk::documentOf(const HierarchyNode& node) const {
    using Kind = Document::Kind;
    const int flags = contents_.getInternalFlags(node);
    if (flags == kNodeDeleted || flags == kNodeUnlisted) return {};
    // Read once here, it serves the edition's check and, for most documents, the line.
    std::optional<std::string_view> title;
    if (!hidesNoTitle_) {
        title = contents_.titleView(node);
        if (Contents::isForbiddenTitle(title.value_or(""), hasCityTours_, hasInteractivities_))
            return {};
    }
    if (hasMultimedia_ && ForbiddenEntrypoints::isForbiddenEntryPoint(entryPointOf(node)))
        return {};

    const bool isContinuation = flags == kNodeContinuation;
    const HierarchyNode owner = isContinuation ? titleOwner(node) : node;
    // The key comes from the owner's title, which for a continuation replaces the one read for the
    // check; with `hidesNoTitle_` none has been read yet.
    if (isContinuation || hidesNoTitle_) title = contents_.titleView(owner);
    Document document;
    if (title) {
        document.key =
            contents_.listKey(owner, *title, [this](std::string_view text) { return keyOf(text); });
    }
    // An unreadable title may still be listed, under the key before, but a readable one that gives
    // an empty key may not.
    const bool isListed = (!title || !document.key.empty()) && belongsToList(node);
    if (!isListed) {
        document.kind = title ? Kind::kKeyOnly : Kind::kSkipped;
        return document;
    }
    document.kind = title ? Kind::kListed : Kind::kUnderKeyBefore;

    // A continuation is shown under its own title. In an updated book the entry may be found
    // elsewhere than in the node read here, so its object reads the title.
    std::string_view shown;
    if (!contents_.updateInfo()) {
        if (isContinuation) title = contents_.titleView(node);
        shown = title.value_or("");
    }
    document.listed = Listed{entryPointOf(node), lineTypeOf(flags), shown};
    return document;
}

std::optional<ContentsWalk::Listed> ContentsWalk::listedOf(const HierarchyNode& node,
                                                           std::string& key) const {
    using Kind = Document::Kind;
    const Document document = documentOf(node);
    // Copied even when empty: an unreadable title that follows an empty key then gets no line,
    // while after "haus" it is listed under "haus".
    if (document.kind == Kind::kKeyOnly || document.kind == Kind::kListed) key = document.key;
    if (document.kind == Kind::kSkipped || document.kind == Kind::kKeyOnly || key.empty())
        return std::nullopt;
    return document.listed;
}

bool ContentsWalk::isWordList() const {
    return hasMultimedia_ && hierarchyType_ != IncSearchResults::kHeadwords;
}

std::uint32_t ContentsWalk::offset() const {
    return contents_.isTesmar3() ? Contents::tesmar3Offset() : 0;
}

bool ContentsWalk::entrptInValidRange(std::uint32_t entryPoint) const {
    const std::uint32_t plain = entryPoint - offset();
    // With start 1000 and size 500, 1000 to 1499 pass. Testing the start first keeps the unsigned
    // subtraction from wrapping.
    return isWordList() || (plain >= book_.mainStart && plain - book_.mainStart < book_.mainSize);
}

bool ContentsWalk::belongsToList(const HierarchyNode& node) const {
    if (contents_.isTesmar3() || isWordList()) return true;
    return book_.isInMainRange(entryPointOf(node)) && (!hasMultimedia_ || isEnabled(node));
}

bool ContentsWalk::isEnabled(const HierarchyNode& node) const {
    constexpr std::uint32_t kUnknown = -1;
    std::uint32_t physical = kUnknown;
    const int kind = contents_.getPhysicalEntrypoint(node, physical);
    // Where the call leaves the marker in place, there is no physical entry point to judge by, and
    // the node counts as enabled.
    if (physical == kUnknown) return true;
    return databaseFactory()->isEnabledPhysicalEntrypoint(book_.id, physical, kind) &&
           (kind <= 0 || databaseFactory()->isEntryPointInValidRange(physical));
}

HierarchyNode ContentsWalk::titleOwner(const HierarchyNode& continuation) const {
    HierarchyNode node = continuation;
    while (contents_.getInternalFlags(node) == kNodeContinuation) {
        const std::uint32_t passed = entryPointOf(node);
        node = contents_.findDocumentNode(passed, Contents::kPrevious);
        // Entry points must fall at each turn, which ends the loop: from continuations at 30 and
        // 20 it reaches the entry at 10.
        if (!node || entryPointOf(node) >= passed) return continuation;
    }
    return node;
}

std::string ContentsWalk::keyOf(std::string_view title) const {
    // The title is cut to 100 chars before its headword is taken, so what lies beyond never
    // affects the key.
    return normalizeTitle(
        contents_,
        headwordOfTitle(contents_, book_.id, std::string(title.substr(0, kMaxTitleLength))),
        kNormIndexKey, kMaxTitleLength);
}

void startWalk(std::optional<ContentsWalk>& walk, const LexiconSingleFileDescription* book,
               int hierarchyType, bool isOpen) {
    // Any earlier walk ends first, even when no new one starts, so callers must test `walk` before
    // use.
    walk.reset();
    if (book && book->hierarchy && !book->isRemoved()) walk.emplace(*book, hierarchyType, isOpen);
}
