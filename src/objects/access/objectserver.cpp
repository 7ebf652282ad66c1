#include "objects/access/objectserver.h"

#include "base/files/wholefile.h"
#include "objects/core/hgobject.h"

int ObjectReceiver::blockReceived(long, long) {
    return 0;
}

int ObjectReceiver::objectReceived(std::string, std::string_view, ReceiverStatus) {
    return 0;
}

int ObjectReceiver::objectReceived(std::string_view, ReceiverStatus) {
    return 0;
}

std::unique_ptr<ObjectDocumentInfo> ObjectDocumentInfo::clone() const {
    return std::make_unique<ObjectDocumentInfo>();
}

std::unique_ptr<ObjectDocumentInfo> HGObjectDocumentInfo::clone() const {
    return std::make_unique<HGObjectDocumentInfo>(object_);
}

void ObjectServer::requestObject(std::string_view request, const ObjectDocumentInfo&,
                                 ObjectReceiver& receiver) {
    using enum ObjectReceiver::ReceiverStatus;
    if (std::optional<std::string> data =
            readWholeFile(Object(request).field(rsDestEq), kLargeFileLimit)) {
        receiver.objectReceived(std::move(*data), {}, Delivered);
    } else {
        receiver.objectReceived({}, {}, NotAvailable);
    }
}

void ObjectServer::cancelRequest(ObjectReceiver&) {}
