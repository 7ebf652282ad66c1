/*
 * Keeps a way back, a current entry and a way forward, and each step shifts the current entry from
 * the middle onto one of the two lists. Whenever entries are taken out or cannot be loaded,
 * neighbours that have become equal are merged. The file has a header with both counts, then the
 * current entry, the way back and the way forward, one line each. Saving and loading must keep to
 * that same order, since nothing else in a line tells its role.
 */
#include "personal/history/localhistory.h"

#include <algorithm>

#include "base/files/wholefile.h"
#include "base/strings/printf.h"
#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "facade/objects/attributes.h"
#include "facade/objects/lookups.h"
#include "storage/files/datafilenames.h"

namespace {

constexpr char kFolder[] = "data";
constexpr char kEntryMark = 'D';
constexpr char kTitleSeparator = '\x96';

struct Counts {
    int undo = 0;
    int redo = 0;
};

// Cuts the first line off `text` and returns it without its line feed: "ab\ncd" gives "ab" and
// leaves "cd". In a last line without a line feed the minimum keeps the cut from going past the
// end.
std::string_view takeLine(std::string_view& text) {
    const std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    return line;
}

std::optional<int> takeCount(std::string_view& text, std::string_view label) {
    if (!text.starts_with(label)) return std::nullopt;
    text.remove_prefix(label.size());
    return takeInt(text);
}

// Both counts or neither: "history undo=2 redo=1" gives 2 and 1, while a header with one part
// missing gives 0 and 0. The current entry can still be loaded then. The calls must stay in this
// order, as each continues where the one before stopped.
Counts readHeader(std::string_view line) {
    const auto undo = takeCount(line, "history undo=");
    const auto redo = takeCount(line, " redo=");
    return undo && redo ? Counts{*undo, *redo} : Counts{};
}

// `count` is a number of lines, not of entries. With three lines of which one names an entry that
// is gone, two are added, and the way forward still starts at the fourth line.
void readEntries(std::string_view& text, int count, ObjectList& list) {
    for (; count > 0 && !text.empty(); --count) {
        if (const ObjectPtr entry = LocalHistory::loadObject(takeLine(text))) list.addTail(entry);
    }
}

std::string lineOf(const ObjectPtr& entry) {
    return LocalHistory::saveObject(objectTarget(entry));
}

}  // namespace

bool LocalHistory::add(const ObjectPtr& entry) {
    if (!entry || entry == current_) return false;

    // The way forward led on from the entry that is being left, so it ends here.
    redoList_.free();
    if (current_) undoList_.addTail(current_);
    current_ = entry;
    // At most one entry was added above, so dropping one is enough. With a capacity of 2, a way
    // back A B and the current entry C, adding D leaves B C.
    if (undoList_.count() > capacity_) undoList_.removeAt(0);
    return true;
}

ObjectPtr LocalHistory::undo() {
    if (!canUndo()) return {};
    // From the way back A B and the current entry C, one step makes B current, leaves A behind and
    // puts C at the front of the way forward.
    redoList_.addHead(current_);
    current_ = undoList_.removeAt(undoList_.count() - 1);
    return current_;
}

ObjectPtr LocalHistory::redo() {
    if (!canRedo()) return {};
    // The current entry can be missing after `removeIf` when the way back had none to offer.
    // `save` relies on a step forward working even then.
    if (current_) undoList_.addTail(current_);
    current_ = redoList_.removeAt(0);
    return current_;
}

void LocalHistory::clear() {
    undoList_.free();
    redoList_.free();
    current_ = ObjectPtr();
}

bool LocalHistory::save(std::string_view fileName) const {
    if (fileName.empty()) return false;

    // A line's place in the file says what it is, so none may be missing.
    LocalHistory kept = *this;
    // Done on a copy, so the open window keeps the entries that cannot be written.
    kept.removeIf([](const ObjectPtr& entry) { return lineOf(entry).empty(); });
    // Without this the line of the current entry would be missing, and `load` would take the next
    // line for it. The counts are therefore written only afterwards.
    if (!kept.current_) kept.redo();

    std::string text =
        formatted("history undo=%d redo=%d\n", kept.undoList_.count(), kept.redoList_.count());
    text += lineOf(kept.current_);
    for (const ObjectList* list : {&kept.undoList_, &kept.redoList_}) {
        for (const ObjectPtr& entry : *list)
            text += lineOf(entry);
    }

    const std::string path = GetFullWriteFileName(fileName, {}, kFolder);
    return createWriteFolders(path) && replaceWholeFile(path, text);
}

bool LocalHistory::load(std::string_view fileName) {
    clear();
    const auto content =
        readWholeFile(GetExistingFullWriteFileName(fileName, {}, kFolder), kTableFileLimit);
    if (!content) return false;

    std::string_view text = *content;
    const Counts counts = readHeader(takeLine(text));
    current_ = loadObject(takeLine(text));
    // Nothing has been added to the lists yet, so the history stays empty as `clear` left it.
    if (!current_) return false;

    readEntries(text, counts.undo, undoList_);
    readEntries(text, counts.redo, redoList_);
    dropRepeats();
    return true;
}

std::string LocalHistory::saveObject(const ObjectPtr& entry) {
    if (objectIsCollection(entry) || !objectIsDocument(entry)) return {};

    std::string title = objectTitle(entry);
    // A line feed in a title would split the line in two and shift the role of those after it.
    std::replace(title.begin(), title.end(), '\n', ' ');
    return kEntryMark + objectIDString(entry) + kTitleSeparator + title + '\n';
}

// Only the ID is used: it runs from the mark to the separator, or to the end of the line if there
// is none. The title in the file is not read.
ObjectPtr LocalHistory::loadObject(std::string_view line) {
    const std::size_t mark = line.find(kEntryMark);
    if (mark == line.npos) return {};

    const std::string_view fields = ascii::trimmedRight(line.substr(mark + 1));
    const std::string_view id = fields.substr(0, fields.find(kTitleSeparator));
    return id.empty() ? ObjectPtr() : getObjFromIDString(id);
}

bool LocalHistory::isFromBook(const ObjectPtr& entry, std::string_view book) {
    // Without the first test, an empty name would match entries that have no book name.
    return !book.empty() && ascii::equalsIgnoringCase(objectBookname(objectTarget(entry)), book);
}

bool LocalHistory::removeReferencesToObjects(std::string_view book) {
    return removeIf([book](const ObjectPtr& entry) { return isFromBook(entry, book); });
}

bool LocalHistory::removeReferenceToObject(const ObjectPtr& entry) {
    // By a copy, since the argument may be a handle in one of the lists.
    return entry && removeIf([entry](const ObjectPtr& other) { return other == entry; });
}

bool LocalHistory::removeIf(const std::function<bool(const ObjectPtr&)>& matches) {
    bool removed = false;
    for (ObjectList* list : {&undoList_, &redoList_}) {
        // From the end, so that a removal does not shift the rows still to be looked at.
        for (int i = list->count() - 1; i >= 0; --i) {
            if (!matches((*list)[i])) continue;
            list->removeAt(i);
            removed = true;
        }
    }
    // The current entry comes after the lists: whatever steps into its place has then already been
    // checked.
    if (matches(current_)) {
        current_ = undoList_.removeAt(undoList_.count() - 1);
        removed = true;
    }
    dropRepeats();
    return removed;
}

// Where entries were left out, the same one may come twice in a row, and a step would go nowhere.
void LocalHistory::dropRepeats() {
    // If B is taken out of A B A, the two A become neighbours and one of them goes.
    for (ObjectList* list : {&undoList_, &redoList_}) {
        for (int i = list->count() - 1; i > 0; --i) {
            if ((*list)[i] == (*list)[i - 1]) list->removeAt(i);
        }
    }
    // One comparison on each side of the current entry is enough, as the loops above have left no
    // equal neighbours within a list.
    if (canUndo() && undoList_[undoList_.count() - 1] == current_)
        undoList_.removeAt(undoList_.count() - 1);
    if (canRedo() && redoList_[0] == current_) redoList_.removeAt(0);
}
