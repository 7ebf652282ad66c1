#include "protocol/relations/annotatedid.h"

#include <algorithm>

#include "base/hooks/databasefactory.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/update/updateinfo.h"
#include "objects/core/hgobject.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/records/recordtext.h"

namespace {

/// The id of the first place of the object's text; its own id when no update has moved it.
std::string firstPlaceOf(const C_LexDescription::Book& book, const ObjectPtr& object) {
    return objectIdIn(book.shortName, book.updateInfo->getSmallestPhysicalEntrpt(object->ID()));
}

}  // namespace

std::string annotatedIdOf(const HighLevelDataBase& database, const ObjectPtr& object) {
    const C_LexDescription::Book* book = database.findBook(LocalDatabaseProt::getDBName(object));
    if (!book || !book->updateInfo || !databaseFactory()->supportQR7MXDatabaseFeatures()) {
        return object->IDString();
    }
    return firstPlaceOf(*book, object);
}

std::vector<std::string> annotatedIdsOf(const HighLevelDataBase& database,
                                        const ObjectPtr& object) {
    std::vector<std::string> ids{annotatedIdOf(database, object)};
    const C_LexDescription::Book* book = database.findBook(LocalDatabaseProt::getDBName(object));
    if (!book || !book->updateInfo) return ids;
    // Notes are filed under the id the entry had when they were made, so a bookmark set before
    // an update changed the entry carries the id of the place its text had then: as published,
    // or, after a later update moved the text again, one of the places in between.
    for (const std::uint32_t place : book->updateInfo->getFormerPhysicalEntrpts(object->ID())) {
        if (std::string id = objectIdIn(book->shortName, place);
            std::ranges::find(ids, id) == ids.end())
            ids.push_back(std::move(id));
    }
    return ids;
}
