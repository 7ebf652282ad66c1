#pragma once

#include "base/hooks/bookservices.h"
#include "base/hooks/updateservices.h"

// How the hooks and the options reach the books. Each is the installed service while it lives,
// which must not be longer than `LocalDatabaseProt::LocalDB` does.

class LocalBookServices final : public BookServices {
public:
    LocalBookServices() { install(this); }

    std::string existingFileName(const char* baseName, const char* extension) override;
    std::string fileSystemName(const ObjectPtr& object) override;
    std::optional<std::string> readBookFile(const ObjectPtr& object, const char* name) override;
    std::optional<std::string> readFileOfShownEntry(const char* name) override;
    std::optional<std::string> readApplicationFile(const char* name) override;
    bool searchOnlyCurrentBook(const COptionsSearch& options) override;
};

class LocalUpdateServices final : public UpdateServices {
public:
    LocalUpdateServices() { install(this); }

    std::optional<Date> lastUpdateDate() override;
    bool isUpdatePresent() override;
    bool isVentoraUpdated() override;
    bool installUpdateFromPackedFileSystem(const char* path, bool reload) override;
    bool updateInstalledDuringProgramExecution() override;
    bool wasMediaNotInstalled(const char* root) override;
    void forgetThatMediaWasNotInstalled(const char* root) override;
};
