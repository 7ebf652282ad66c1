#include "objects/access/localprot.h"

#include "base/util/ascii.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/tables/booktableslist.h"
#include "bookdb/userbook/userbooksorter.h"
#include "facade/localdatabasecallback.h"
#include "facade/query/queryobject.h"
#include "facade/themes/objectthemes.h"
#include "protocol/localdatabaseprot.h"

namespace {

LocalProt* newest = nullptr;

BookTableSummary summaryOf(const BookTable& table) {
    return {table.getId(), table.getTitle(), table.getActiveBooksCnt()};
}

}  // namespace

LocalProt* LocalProt::current() {
    return newest;
}

ProtPtr LocalProt::connect(std::string_view connectString) {
    return new LocalDatabaseProt(connectString);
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

RString LocalProt::copyrightOf(std::string_view bookName) {
    HighLevelDataBase* database = HighLevelDataBase::current();
    return database ? database->getCopyright(bookName) : "";
}

bool LocalProt::anyBookActive() {
    const C_LexDescription* registry = C_LexDescription::current();
    return registry && registry->AnyLexActive();
}

std::vector<BookTableSummary> LocalProt::bookTables() {
    const BookTablesList& tables = *BookTablesList::bookTablesList();
    std::vector<BookTableSummary> summaries;
    for (int index = 0; index < tables.getCnt(); ++index)
        summaries.push_back(summaryOf(*tables.get(index)));
    return summaries;
}

std::optional<BookTableSummary> LocalProt::bookTable(int id) {
    const BookTable* table = BookTablesList::bookTablesList()->getById(id);
    return table ? std::optional(summaryOf(*table)) : std::nullopt;
}

void LocalProt::sortUserBookMembers(ObjectList& members) {
    const int bookId = LocalDatabaseProt::getLexId(members[0]);
    if (!bookid::isUserBook(bookId)) return;
    UserbookSorter* sorter = LocalDatabaseProt::LocalDB->getUserbookSorter(bookId);
    if (sorter) sorter->sort(members);
}

int LocalProt::firstThemeOf(std::string_view id) {
    return objectFirstTheme(id);
}

ObjectPtr LocalProt::restoreQuery(std::string_view text, const COptionsSearch& options) {
    return QueryObject::query(text, options, /*run=*/false, /*textIsEncoded=*/true,
                              /*allowRussianKeyboard=*/false, /*fromHistory=*/true);
}

void LocalProt::announceChangedMembers(const ObjectPtr& collection) {
    if (LocalDatabaseCallback* callback = LocalDatabaseCallback::instance())
        callback->updateCollectionTrees(collection, UpdateAction::MEMBERS_CHANGED, false);
}
