#include "protocol/relations/annotatedid.h"

#include "base/hooks/databasefactory.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/update/updateinfo.h"
#include "objects/core/hgobject.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/records/recordtext.h"

std::string annotatedIdOf(const HighLevelDataBase& database, const ObjectPtr& object) {
    const C_LexDescription::Book* book = database.findBook(LocalDatabaseProt::getDBName(object));
    if (!book || !book->updateInfo || !databaseFactory()->supportQR7MXDatabaseFeatures()) {
        return object->IDString();
    }
    return objectIdIn(book->shortName, book->updateInfo->getSmallestPhysicalEntrpt(object->ID()));
}
