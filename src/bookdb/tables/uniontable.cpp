/*
 * Works out a set of books from other tables: it stores the ids of its members and looks the
 * tables up whenever it is asked, so a change to a member shows at once. A book is marked if one
 * of the members marks it. With no member ids the question goes to the desk, or to the temporary
 * desk for the temporary union. The settings hold the member ids under keys numbered from 1, and
 * the first key without a positive id ends them.
 */
#include "bookdb/tables/uniontable.h"

#include <algorithm>
#include <climits>

#include "base/strings/printf.h"
#include "bookdb/tables/booktableslist.h"
#include "config/settings/profile.h"

namespace {

/// Those of the tables that exist. A union is never a member: it could be its own.
std::vector<const BookTable*> tablesWithIds(const std::vector<int>& ids) {
    std::vector<const BookTable*> tables;
    for (const int id : ids) {
        const BookTable* table = BookTablesList::bookTablesList()->getById(id);
        if (table && !dynamic_cast<const UnionTable*>(table)) tables.push_back(table);
    }
    return tables;
}

}  // namespace

UnionTable& UnionTable::operator=(const UnionTable& other) {
    // The base class is left out on purpose of the id: `fallbackDesk` tells the temporary union by
    // it.
    activeTables_ = other.activeTables_;
    return *this;
}

bool UnionTable::isTableActive(unsigned tableId) const {
    // Looks up without `[]`, which would add an entry for each id asked about.
    const auto found = activeTables_.find(tableId);
    return found != activeTables_.end() && found->second != 0;
}

void UnionTable::activateTable(unsigned tableId, int flag) {
    // The flag 0 keeps the entry in the map, which `isEmpty` tells apart from a map without
    // entries.
    activeTables_[tableId] = flag;
}

std::vector<int> UnionTable::memberIds() const {
    std::vector<int> ids;
    for (const auto& [id, flag] : activeTables_) {
        // The desk is no member, since it is what a union without members stands for. Flags {0:1,
        // 3:1, 5:0, 7:1} give 3 and 7.
        if (id != DeskTable::kId && flag != 0) ids.push_back(static_cast<int>(id));
    }
    return ids;
}

const BookTable& UnionTable::fallbackDesk() const {
    BookTablesList& tables = *BookTablesList::bookTablesList();
    const bool isTemporary = getId() == BookTablesList::kTemporaryUnionId;
    return isTemporary ? *tables.getTemporaryDesk() : *tables.getDesk();
}

bool UnionTable::isBookMarkedAsActive(unsigned bookId) const {
    const std::vector<int> ids = memberIds();
    if (ids.empty()) return fallbackDesk().isBookMarkedAsActive(bookId);
    return std::ranges::any_of(tablesWithIds(ids), [bookId](const BookTable* table) {
        return table->isBookMarkedAsActive(bookId);
    });
}

void UnionTable::setEmpty() {
    BookTable::setEmpty();
    activeTables_.clear();
}

bool UnionTable::isEmpty() const {
    // A map without entries is empty whatever the desk holds. If there are entries but no member
    // table is found, as with the desk alone, the desk decides.
    if (activeTables_.empty()) return true;
    const auto members = tablesWithIds(memberIds());
    if (members.empty()) return fallbackDesk().isEmpty();
    return std::ranges::all_of(members, &BookTable::isEmpty);
}

bool UnionTable::sameContent(const UnionTable& other) const {
    const std::vector<int> ids = memberIds();
    // The ids come in ascending order, so the order in which tables were activated does not
    // matter.
    if (ids != other.memberIds()) return false;
    // Without members the desks are compared, which matters between the temporary union and
    // another one.
    return !ids.empty() || fallbackDesk().sameContent(other.fallbackDesk());
}

bool UnionTable::load(std::string_view section, unsigned count) {
    // With this count `key <= count` would hold for every unsigned key, and the condition could
    // never end the loop.
    if (count == UINT_MAX) return true;
    for (unsigned key = 1; key <= count; ++key) {
        const int id = getProfileInt(section, formatted(iniMarkedTable(), key), -1);
        if (id <= 0) break;
        activateTable(id, 1);
    }
    return true;
}

bool UnionTable::save(std::string_view section) {
    int key = 1;
    for (const int id : memberIds())
        writeProfileInt(section, formatted(iniMarkedTable(), key++), id);

    // Ends the listing before the keys that a longer one has left.
    const std::string behind = formatted(iniMarkedTable(), key);
    // If four members were stored and two remain, Table3 becomes 0. Table4 keeps its old id, but
    // `load` stops before it.
    if (getProfileInt(section, behind, 0) > 0) writeProfileInt(section, behind, 0);
    return true;
}
