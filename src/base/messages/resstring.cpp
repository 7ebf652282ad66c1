/*
 * Looks texts up by id and keeps the out-of-memory text in a pointer shared by all objects, which
 * is set once, on the first call that finds a utils factory.
 */
#include "base/messages/resstring.h"

#include "base/hooks/utilsfactory.h"
#include "base/messages/appstrings.h"

namespace {

constinit const char* noMemExit = nullptr;

const char* textOf(unsigned id) {
    const char* text = findMessageText(static_cast<int>(id));
    return text ? text : "";
}

}  // namespace

ResString::ResString(unsigned id) {
    if (id != 0) text_ = getString(id);
}

const char* ResString::getString(unsigned id) {
    initialize();
    if (utilsFactory() && id == utilsFactory()->noMemExitId()) return noMemExit;
    text_ = textOf(id);
    return text_;
}

void ResString::initialize() {
    // textOf never gives null, so null means that the message is not fixed yet.
    if (!noMemExit && utilsFactory()) noMemExit = textOf(utilsFactory()->noMemExitId());
}
