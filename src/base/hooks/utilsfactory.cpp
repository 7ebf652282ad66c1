/*
 * Loads the default caption on first request and keeps it for later calls.
 */
#include "base/hooks/utilsfactory.h"

#include "base/messages/appstrings.h"

const char* UtilsFactory::defaultMsgCaption() {
    // An empty result is not remembered, so the next call loads again.
    if (defaultMsgCaption_.empty())
        loadString(defaultMsgCaption_, static_cast<int>(defaultMsgCaptionId()));
    return defaultMsgCaption_.c_str();
}
