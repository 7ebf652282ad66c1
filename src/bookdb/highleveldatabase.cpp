/*
 * Finds the current database by a checked cast, null for another type, and closes files before an
 * update.
 */
#include "bookdb/highleveldatabase.h"

HighLevelDataBase* HighLevelDataBase::current() {
    return dynamic_cast<HighLevelDataBase*>(C_LexDescription::current());
}

HighLevelDataBase::HighLevelDataBase() = default;
HighLevelDataBase::~HighLevelDataBase() = default;

void HighLevelDataBase::initUpdate() {
    CloseDB();
    closeCompressedFiles();
}
