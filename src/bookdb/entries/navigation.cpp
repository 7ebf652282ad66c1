// The books' tables of contents, as hits.

#include <set>

#include "bookdb/highleveldatabase.h"
#include "search/results/resultlist.h"
#include "storage/hierarchy/hierarchy.h"

namespace {

using Book = C_LexDescription::Book;

/// Hierarchies may list an entry this far above its entry point.
constexpr std::int32_t kFold = 0x40000000;
/// Added to the type of an object or a sound that lies within the main text.
constexpr std::uint32_t kWithinMainText = 4;

bool isObjectOrSound(int type) {
    return type == kUserObjectData || type == kObjectData || type == kSoundData;
}

S_result hitOf(const Book& book, const HierarchyNode& node) {
    return {book.hierarchy->getFlags(node), book.id, book.hierarchy->getEntrpt(node)};
}

// An entry point listed above the fold is brought down to the real one: 0x40000064 becomes 0x64.
// The comparison is signed, so values from 0x80000000 on count as negative and stay as they are.
S_result foldedHitOf(const Book& book, const HierarchyNode& node) {
    S_result hit = hitOf(book, node);
    if (static_cast<std::int32_t>(hit.value) > kFold) hit.value -= kFold;
    return hit;
}

S_result childHitOf(const Book& book, const HierarchyNode& node) {
    S_result hit = foldedHitOf(book, node);
    const std::int64_t entryPoint = static_cast<std::int32_t>(hit.value);
    // The two changes of the flags exclude each other, since this one needs an entry point above
    // the main size and the next one below it. This one replaces the flags, the next only adds a
    // bit to them.
    if (book.id == bookid::kTesmar9 && entryPoint > book.mainSize)
        hit.flags = kTextOutsideMainRange;
    if (entryPoint < book.mainSize && isObjectOrSound(hit.dataType())) hit.flags |= kWithinMainText;
    return hit;
}

C_result_list& listIn(std::unique_ptr<C_result_list>& list) {
    if (!list) list = std::make_unique<C_result_list>();
    return *list;
}

void append(std::unique_ptr<C_result_list>& list, const S_key_data& hit) {
    listIn(list).insert(hit, 1.0f);
}

/// The nearest entry in that direction that a reader wants to see; null at the end of the book.
HitPtr neighbourOf(const Book& book, std::uint32_t entryPoint,
                   C_KelvoBaseHierarchy::FindPosition direction) {
    const C_KelvoBaseHierarchy& contents = *book.hierarchy;
    // The first entry is its own predecessor, and a damaged file may lead in a circle.
    std::set<std::uint32_t> passed;
    // Ends without a hit as soon as an entry point comes up a second time.
    while (passed.insert(entryPoint).second) {
        const HierarchyNode node = contents.findDocumentNode(entryPoint, direction);
        if (!node || contents.getEntrpt(node) == entryPoint) break;

        entryPoint = contents.getEntrpt(node);
        const bool isUpdate = book.updateInfo && C_KelvoBaseHierarchy::isUpdateNode(node);
        const bool isOutside = !book.isInMainRange(entryPoint);
        // Objects and sounds are passed over when they lie in the main range or come from an
        // update. Outside that range, whatever is not from an update is returned, of whatever
        // type.
        if ((isOutside && !isUpdate) || !isObjectOrSound(contents.getInternalFlags(node)))
            return HitPtr::make(foldedHitOf(book, node));
        // After a skipped update node outside the main range, the search goes on from its virtual
        // entry point, which the next round records in `passed` as well.
        if (isOutside) entryPoint = contents.getVirtualEntrpt(node);
    }
    return nullptr;
}

}  // namespace

bool HighLevelDataBase::getRoot(int id, std::unique_ptr<C_result_list>& list) {
    if (bookid::isDefaultDatabase(id)) return false;
    // A user's book gets a fixed root, so it needs no hierarchy here.
    if (isUserLexicon(id)) {
        append(list, S_result(kTextData, id, kUserBookRoot));
        return true;
    }

    const C_KelvoBaseHierarchy* contents = hierarchy(id);
    if (!contents || !contents->getRoot()) return false;
    // `Lexicon()` takes no id, so it has to come after `hierarchy(id)` and relies on that book
    // being the current one.
    append(list, hitOf(Lexicon(), contents->getRoot()));
    return true;
}

bool HighLevelDataBase::getChildren(const S_result* node, std::unique_ptr<C_result_list>& list) {
    const C_KelvoBaseHierarchy* contents = node ? hierarchy(node->bookId()) : nullptr;
    if (!contents) return false;

    const HierarchyNode parent = contents->findNode(node->entryPoint());
    for (int index = 0; index < C_KelvoBaseHierarchy::getChildCnt(parent); ++index) {
        if (const HierarchyNode child = contents->getChild(parent, index))
            append(list, childHitOf(Lexicon(), child));
    }
    // True even without children; the list is then still null if the caller passed none.
    return true;
}

bool HighLevelDataBase::getParents(const S_result* node, std::unique_ptr<C_result_list>& list) {
    const C_KelvoBaseHierarchy* contents = node ? hierarchy(node->bookId()) : nullptr;
    if (!contents) return false;

    const HierarchyNode child = contents->findNode(node->entryPoint());
    // An unknown entry leaves the list untouched, while a known one without a parent gives an
    // empty list if there was none. Both return true.
    if (!child) return true;
    listIn(list);
    if (const HierarchyNode parent = contents->getParent(child))
        append(list, hitOf(Lexicon(), parent));
    return true;
}

bool HighLevelDataBase::getNextEntry(const S_result* from, HitPtr& next) {
    const bool hasContents = from && hierarchy(from->bookId());
    next = hasContents ? neighbourOf(Lexicon(), from->entryPoint(), C_KelvoBaseHierarchy::kNext)
                       : nullptr;
    return static_cast<bool>(next);
}

bool HighLevelDataBase::getPrevEntry(const S_result* from, HitPtr& previous) {
    const bool hasContents = from && hierarchy(from->bookId());
    previous = hasContents
                   ? neighbourOf(Lexicon(), from->entryPoint(), C_KelvoBaseHierarchy::kPrevious)
                   : nullptr;
    return static_cast<bool>(previous);
}

bool HighLevelDataBase::getObjectByOffset(int id, std::uint32_t entryPoint, HitPtr& found) {
    found = nullptr;
    const C_KelvoBaseHierarchy* contents = hierarchy(id);
    if (!contents) return false;

    // An entry point inside an entry finds the one that begins before it: with entries at 100 and
    // 200, 150 gives 100.
    const HierarchyNode node =
        contents->findDocumentNode(entryPoint, C_KelvoBaseHierarchy::kExactOrPrevious);
    if (node) found = HitPtr::make(foldedHitOf(Lexicon(), node));
    return static_cast<bool>(found);
}
