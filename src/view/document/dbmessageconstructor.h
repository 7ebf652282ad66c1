#pragma once

#include <string_view>

#include "base/strings/rstring.h"

class Form;

/// Writes the attribute records with which the target of a link, an inline object or the answer to
/// a form is asked for. This base passes texts on as they are.
class DBMessageConstructor {
public:
    virtual RString composeInlineReq(std::string_view text) { return text; }
    virtual RString composeAnchorReq(std::string_view destination, std::string_view /*linkType*/) {
        return destination;
    }

    virtual void composeFormReq(Form* /*form*/, RString& request, RString& query) {
        request.clear();
        query.clear();
    }

protected:
    ~DBMessageConstructor() = default;
};
