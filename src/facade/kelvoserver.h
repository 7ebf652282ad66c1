#pragma once

#include "objects/access/objectserver.h"

/// Delivers the pictures, symbols and icons that stand in an entry, from its book's files.
class KELVOServer : public ObjectServer {
public:
    /// Looks for the file that "Hint=" names, and hands it over with the value of "Params=" before
    /// it returns. When there is no such file the receiver is not called at all.
    void requestObject(std::string_view request, const ObjectDocumentInfo& document,
                       ObjectReceiver& receiver) override;
};
