/*
 * Holds the desk, the unions and the user's tables in memory between `load` and `save`. Loading
 * reads the numbered sections of the user's tables first, because the next free id found there
 * also limits how many members of the global union are read. Lookups by id cover all of these
 * tables, while adding, removing and changing concern the user's tables and set a flag that saving
 * checks. After saving, the list counts as not loaded, so `load` has to run again before it is
 * used. A static pointer names the list in force.
 */
#include "bookdb/tables/booktableslist.h"

#include <algorithm>
#include <utility>

#include "base/strings/printf.h"
#include "config/settings/profile.h"

namespace {

BookTablesList* newest = nullptr;

/// Counted from 1.
std::string sectionName(int number) {
    return formatted(BookTablesList::iniBookSection_, number);
}

}  // namespace

BookTablesList* BookTablesList::bookTablesList() {
    // Never destroyed: by then the books and the settings, which saving needs, are gone.
    return newest ? newest : new BookTablesList;
}

// Remembers the list that was in force. For the first list that is null.
BookTablesList::BookTablesList() : replaced_(std::exchange(newest, this)) {
    initMembers();
}

BookTablesList::~BookTablesList() {
    save();
    // Hands the place back to the predecessor. Lists must therefore be destroyed in the reverse
    // order of their making, or `newest` could point to a destroyed one.
    newest = replaced_;
}

void BookTablesList::initMembers() {
    userTables_.clear();
    // Ids start at 1 because 0 is the desk's. Tables added before the next `load` would be dropped
    // by it.
    nextId_ = 1;
    loaded_ = userTablesChanged_ = false;
    globalUnion_.setId(kGlobalUnionId);
    temporaryUnion_.setId(kTemporaryUnionId);
    temporaryDesk_.setId(kTemporaryDeskId);
}

bool BookTablesList::load() {
    if (loaded_) return true;
    initMembers();

    desk_.load(iniDeskSectionName_, BookTable::kPositions);
    // The first section without an id ends the walk. One that has an id but no title is only
    // skipped.
    for (int number = 1; BookTable::bookTableExistInIni(sectionName(number)); ++number) {
        BookTable table;
        if (!table.load(sectionName(number), BookTable::kPositions)) continue;
        // Stored ids 2 and 7 make 8 the next one. Ids from the temporary desk's upwards are
        // reserved and must not raise the counter, since adding 1 to the highest would overflow.
        if (table.getId() < kTemporaryDeskId) nextId_ = std::max(nextId_, table.getId() + 1);
        userTables_.push_back(table);
    }
    globalUnion_.load(iniGlobalUnionSectionName_, nextId_);
    loaded_ = true;
    return true;
}

bool BookTablesList::save() {
    // A desk that was never read is empty, and would be stored as having every book taken off.
    if (!loaded_) return true;

    desk_.save(iniDeskSectionName_);
    globalUnion_.save(iniGlobalUnionSectionName_);
    if (userTablesChanged_) saveUserTables();
    initMembers();
    return true;
}

void BookTablesList::saveUserTables() {
    int number = 1;
    // Sections are numbered by position, not by id. If the first of three tables was removed, the
    // other two move to BookTable1 and BookTable2, and the loop below sets the id in BookTable3 to
    // -1, where the next load stops.
    for (BookTable& table : userTables_)
        table.save(sectionName(number++));

    // Otherwise removed tables would come back.
    for (; BookTable::bookTableExistInIni(sectionName(number)); ++number) {
        if (!writeProfileInt(sectionName(number), BookTable::iniBookId(),
                             BookTable::kUninitialized))
            return;
    }
}

const BookTable* BookTablesList::get(int index) const {
    return index >= 0 && index < getCnt() ? &userTables_[index] : nullptr;
}

BookTable* BookTablesList::getById(int id) {
    return const_cast<BookTable*>(std::as_const(*this).getById(id));
}

const BookTable* BookTablesList::getById(int id) const {
    // The fixed ids are tested first, so a stored table that carries one of them cannot take its
    // place.
    if (id == DeskTable::kId) return &desk_;
    if (id == kGlobalUnionId) return &globalUnion_;
    if (id == kTemporaryDeskId) return &temporaryDesk_;
    if (id == kTemporaryUnionId) return &temporaryUnion_;

    const auto found = std::ranges::find(userTables_, id, &BookTable::getId);
    return found == userTables_.end() ? nullptr : &*found;
}

const BookTable* BookTablesList::getByTitle(TextRef title) const {
    if (title.empty()) return &desk_;
    // If several tables share a title, the first one is found.
    const auto found = std::ranges::find_if(
        userTables_, [title](const BookTable& table) { return title == table.getTitle(); });
    return found == userTables_.end() ? nullptr : &*found;
}

bool BookTablesList::add(BookTable* table) {
    // The id is set before copying, so that the caller's table and the stored copy agree.
    table->setId(nextId_++);
    userTables_.push_back(*table);
    userTablesChanged_ = true;
    return true;
}

bool BookTablesList::remove(const BookTable& table) {
    // Copied beforehand, because `table` may be an element of the very vector that is being erased
    // from.
    const int id = table.getId();
    if (std::erase_if(userTables_, [id](const BookTable& own) { return own.getId() == id; }) > 0)
        userTablesChanged_ = true;
    return true;
}

bool BookTablesList::change(const BookTable& table) {
    const auto found = std::ranges::find(userTables_, table.getId(), &BookTable::getId);
    // Unlike `remove`, this reports an id that no user table has.
    if (found == userTables_.end()) return false;
    *found = table;
    userTablesChanged_ = true;
    return true;
}
