/*
 * Holds the shared servers and the global pointer to their holder. The label drawers' shared
 * document refers to the servers, so it is released before one of them is replaced or destroyed.
 */
#include "view/services/applicationglobals.h"

#include "objects/access/objectserver.h"
#include "view/document/guilabeldrawer.h"
#include "view/images/imageserver.h"
#include "view/services/dingbatserver.h"

ApplicationGlobals::ApplicationGlobals() {
    pGlobals_ = this;
}

ApplicationGlobals::~ApplicationGlobals() {
    // Labels may live on, even in static variables, but their document refers to the servers.
    GUILabelDrawer::releaseSharedDocument();
    // A holder made later may have taken over the pointer, which must then stay.
    if (pGlobals_ == this) pGlobals_ = nullptr;
}

void ApplicationGlobals::setObjectServer(std::unique_ptr<ObjectServer> server) {
    // The image server cancels its pending requests on the object server as it is destroyed, so it
    // has to go first.
    if (objectServer_) setImageServer(nullptr);
    objectServer_ = std::move(server);
}

void ApplicationGlobals::setImageServer(std::unique_ptr<ImageServer> server) {
    GUILabelDrawer::releaseSharedDocument();
    imageServer_ = std::move(server);
}

void ApplicationGlobals::setDingbatServer(std::unique_ptr<DingbatServer> server) {
    GUILabelDrawer::releaseSharedDocument();
    dingbatServer_ = std::move(server);
}
