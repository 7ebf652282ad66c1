#pragma once

#include <optional>

#include "base/hooks/upcall.h"

/// What the hooks need of the books' update information. The engine implements it; until then
/// nothing is updated and nothing can be.
class UpdateServices : public Upcall<UpdateServices> {
public:
    struct Date {
        int year = 0;
        int month = 0;
        int day = 0;
    };

    /// Of the default book; empty when that has no update information.
    virtual std::optional<Date> lastUpdateDate() { return {}; }
    virtual bool isUpdatePresent() { return false; }
    virtual bool isVentoraUpdated() { return false; }

    virtual bool installUpdateFromPackedFileSystem(const char* /*path*/, bool /*reload*/) {
        return false;
    }
    virtual bool updateInstalledDuringProgramExecution() { return false; }

    virtual bool wasMediaNotInstalled(const char* /*mediaName*/) { return false; }
    virtual void forgetThatMediaWasNotInstalled(const char* /*mediaName*/) {}
};
