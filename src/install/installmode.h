#pragma once

#include "install/installhost.h"
#include "objects/access/dbadmininterface.h"

/// While it lives the database is closed, so that the files of books may change.
class InstallMode {
public:
    explicit InstallMode(DBAdminInterface& admin) : admin_(admin) {
        InstallHost::current().releaseBooks();
        admin_.startInstallMode();
    }
    InstallMode(const InstallMode&) = delete;
    InstallMode& operator=(const InstallMode&) = delete;
    ~InstallMode() { admin_.endInstallMode(); }

private:
    DBAdminInterface& admin_;
};
