#include "view/services/applicationglobals.h"

#include "objects/access/objectserver.h"
#include "view/images/imageserver.h"
#include "view/services/dingbatserver.h"

namespace {

/// Labels may live on, even in static variables, but their document refers to the servers.
void releaseLabels() {
    // TODO(wire): GUILabelDrawer::releaseSharedDocument
}

}  // namespace

ApplicationGlobals::ApplicationGlobals() {
    pGlobals_ = this;
}

ApplicationGlobals::~ApplicationGlobals() {
    releaseLabels();
    if (pGlobals_ == this) pGlobals_ = nullptr;
}

void ApplicationGlobals::setObjectServer(std::unique_ptr<ObjectServer> server) {
    if (objectServer_) setImageServer(nullptr);
    objectServer_ = std::move(server);
}

void ApplicationGlobals::setImageServer(std::unique_ptr<ImageServer> server) {
    releaseLabels();
    imageServer_ = std::move(server);
}

void ApplicationGlobals::setDingbatServer(std::unique_ptr<DingbatServer> server) {
    releaseLabels();
    dingbatServer_ = std::move(server);
}
