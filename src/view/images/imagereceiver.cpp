/*
 * Carries one awaited picture from request to delivery: it keeps its own copies of what the
 * request needs, sends it when the image server says so, and fills the placeholder that callers
 * already hold. Delivered data is loaded only if there is a requester and the cache can make room.
 * Either way the result goes back to the server, which tells the requesters and drops the
 * receiver. Once detached, it ignores deliveries.
 */
#include "view/images/imagereceiver.h"

#include <algorithm>

#include "base/files/wholefile.h"
#include "view/images/imageserver.h"

namespace {

constexpr int kImageReceiverType = 4;

}  // namespace

// The info is cloned and the text copied because a queued request may be sent long after the
// caller's arguments are gone.
ImageReceiver::ImageReceiver(ImageServer& server, std::string cacheId, std::string_view requestText,
                             const ObjectDocumentInfo& info)
    : server_(&server),
      cacheId_(std::move(cacheId)),
      requestText_(requestText),
      info_(info.clone()),
      placeholder_(RasterCache::getDefaultImage()) {}

void ImageReceiver::addCallback(const Requester& requester) {
    if (!requester.callbacks || std::ranges::count(requesters_, requester) > 0) return;
    requesters_.insert(requesters_.begin(), requester);
}

void ImageReceiver::removeCallback(const Requester& requester) {
    if (!requester.callbacks) return requesters_.clear();
    std::erase(requesters_, requester);
}

void ImageReceiver::sendRequest(ObjectServer& objectServer) {
    state_ = State::Requested;
    objectServer.requestObject(requestText_, *info_, *this);
}

void ImageReceiver::giveUpSlot() {
    // A queued receiver stays queued, so that it can still be sent later.
    if (state_ == State::Requested) state_ = State::Overdue;
}

int ImageReceiver::objectReceived(std::string data, std::string_view params,
                                  ReceiverStatus status) {
    if (!server_) return 0;
    // The server drops its pointer to this receiver during insertReceivedImg, and that may be the
    // last one; this copy keeps the object alive until the return.
    const std::shared_ptr<ImageReceiver> alive = shared_from_this();
    bool delivered = status == ReceiverStatus::Delivered;
    if (delivered && !requesters_.empty()) {
        // A picture for which there is no room comes as one that failed.
        delivered = server_->makeRoomFor(placeholder_->bytesFor(data));
        if (delivered && placeholder_->reload(data, params)) {
            placeholder_->setLoaded(true);
            server_->insertRaster(cacheId_, placeholder_);
        }
    }
    server_->insertReceivedImg(*this, delivered);
    return 0;
}

int ImageReceiver::objectReceived(std::string_view fileName, ReceiverStatus status) {
    // Failure takes the same path as data from memory, so the requesters are told and the slot is
    // freed.
    if (status != ReceiverStatus::Delivered) return objectReceived({}, {}, status);
    std::optional<std::string> data = readWholeFile(std::string(fileName), kLargeFileLimit);
    return data ? objectReceived(std::move(*data), {}, status) : 1;
}

int ImageReceiver::getReceiverType() const {
    return kImageReceiverType;
}
