#include "objects/access/dbadmininterface.h"

DBAdminInterface::DBAdminInterface() {
    setDBAdmin(this);
}

DBAdminInterface::~DBAdminInterface() {
    if (dbAdmin_ == this) setDBAdmin(nullptr);
}
