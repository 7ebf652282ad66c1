#pragma once

#include "base/hooks/databasefactory.h"
#include "base/hooks/messagefactory.h"
#include "base/hooks/textviewerfactory.h"
#include "base/hooks/utilsfactory.h"
#include "base/hooks/zmdcdsfactory.h"

/// All decisions that differ between editions, in one object. Code that asks a hook includes only
/// that interface's header and goes through its accessor, such as `databaseFactory()`.
class ApplicationSpecificFactory : public DatabaseFactory,
                                   public MessageFactory,
                                   public ZMDCDsFactory,
                                   public UtilsFactory,
                                   public TextviewerFactory {
public:
    ApplicationSpecificFactory() = default;
    ApplicationSpecificFactory(const ApplicationSpecificFactory&) = delete;
    ApplicationSpecificFactory& operator=(const ApplicationSpecificFactory&) = delete;
    virtual ~ApplicationSpecificFactory() = default;

    /// The installed factory, or null.
    static ApplicationSpecificFactory* instance() { return instance_; }
    static void setInstance(ApplicationSpecificFactory* factory) { instance_ = factory; }

private:
    static inline ApplicationSpecificFactory* instance_ = nullptr;
};

ApplicationSpecificFactory* factoriesPointer();
