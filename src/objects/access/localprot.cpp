#include "objects/access/localprot.h"

#include "base/util/ascii.h"

namespace {

LocalProt* newest = nullptr;

}  // namespace

LocalProt* LocalProt::current() {
    return newest;
}

ProtPtr LocalProt::connect(std::string_view /*connectString*/) {
    return {};  // TODO(wire): new LocalDatabaseProt(connectString)
}

LocalProt* LocalProt::from(const ProtPtr& protocol) {
    return dynamic_cast<LocalProt*>(protocol.get());
}

RString LocalProt::databaseNameOf(std::string_view id) {
    const std::size_t at = id.find('@');
    if (at == id.npos) return {};
    return ascii::uppered(ascii::trimmed(id.substr(at + 1)));
}

bool LocalProt::isDefaultBookName(std::string_view name) {
    return ascii::equalsIgnoringCase(name, "P") || ascii::equalsIgnoringCase(name, "N");
}

LocalProt::LocalProt(std::string_view connectString) : BaseProt(connectString) {
    newest = this;
}

LocalProt::~LocalProt() {
    if (newest == this) newest = nullptr;
}

RString LocalProt::copyrightOf(std::string_view /*bookName*/) {
    return {};  // TODO(wire): HighLevelDataBase::getCopyright
}

bool LocalProt::anyBookActive() {
    return false;  // TODO(wire): C_LexDescription::AnyLexActive
}

std::vector<BookTableSummary> LocalProt::bookTables() {
    // TODO(wire): BookTablesList::get for each index below getCnt, skipping null
    return {};
}

std::optional<BookTableSummary> LocalProt::bookTable(int /*id*/) {
    // TODO(wire): BookTablesList::getById, with getId, getTitle and getActiveBooksCnt
    return {};
}

void LocalProt::sortUserBookMembers(ObjectList& /*members*/) {
    // TODO(wire): C_LexDescription::getUserbookSorter(id)->sort(members), where id is
    // LocalDatabaseProt::getLexId(members[0]), if isUserLexicon(id) and there is a sorter
}

int LocalProt::firstThemeOf(std::string_view /*id*/) {
    return kNoTheme;  // TODO(wire): objectFirstTheme
}

ObjectPtr LocalProt::restoreQuery(std::string_view /*text*/, const COptionsSearch& /*options*/) {
    // TODO(wire): QueryObject::query, not run, text encoded, no Russian keyboard, from history
    return {};
}

void LocalProt::announceChangedMembers(const ObjectPtr& /*collection*/) {
    // TODO(wire): LocalDatabaseCallback::updateCollectionTrees(collection, MEMBERS_CHANGED, false)
}
