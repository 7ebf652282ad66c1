#pragma once

#include <string>

#include "base/hooks/factoryincluder.h"

/// What the base library asks of the edition.
class UtilsFactory {
public:
    /// The string id of the caption of a message box that names none.
    virtual unsigned defaultMsgCaptionId() { return 0; }

    /// The text of that id, loaded once.
    virtual const char* defaultMsgCaption();

    /// The string id of the text shown when memory runs out.
    virtual unsigned noMemExitId() { return 0; }

    /// True when `dir` was filled with the program's directory.
    virtual bool getProgramDir(std::string& /*dir*/) { return false; }

    virtual bool supportRussianText() const { return false; }
    virtual bool ucsHalfBlankIsWordDivider() const { return false; }

    /// Names the settings file.
    virtual const char* applicationName() const { return "tolvane"; }

protected:
    ~UtilsFactory() = default;

private:
    std::string defaultMsgCaption_;
};

/// Null while no factory is installed.
UtilsFactory* utilsFactory();
