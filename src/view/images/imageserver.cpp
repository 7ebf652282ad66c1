/*
 * Answers picture requests from the raster cache, or else through one receiver per picture that
 * all its requesters share. The receiver is sent at once if the limit allows, and otherwise waits
 * in the list. A delivery comes back through insertReceivedImg, which notifies the requesters,
 * removes the receiver and starts queued ones. The object server may deliver inside sendRequest
 * and callbacks may call back in here, so the list can change during most of these steps; loops
 * therefore run over copies or search afresh.
 */
#include "view/images/imageserver.h"

#include <algorithm>

#include "objects/access/localprot.h"
#include "objects/core/hgobject.h"
#include "view/images/imagereceiver.h"
#include "view/images/imgloadercallbacks.h"

namespace {

using State = ImageReceiver::State;

/// Books name their pictures as they please, so a name alone does not tell them apart.
std::string cacheIdOf(std::string_view imageId, const ObjectDocumentInfo& info) {
    const ObjectPtr object = info.objectPtr();
    std::string book = object ? LocalProt::databaseNameOf(object->IDString()) : RString();
    // The book's name and the id are joined by a line break: id "p1" in books "A" and "B" gives
    // "A\np1" and "B\np1", two separate entries.
    return book.append("\n").append(imageId);
}

}  // namespace

ImageServer::ImageServer(ObjectServer& server, int requestLimit)
    : objectServer_(server), requestLimit_(requestLimit) {}

ImageServer::~ImageServer() {
    // Cancelling everything here detaches each receiver, so none is left pointing at a destroyed
    // server. The qualified name makes plain that no override in a derived class runs at this
    // point.
    ImageServer::clearPendingReqs(nullptr, 0);
}

RefPtr<GUIImage> ImageServer::requestImage(std::string_view imageId, std::string_view requestText,
                                           const ObjectDocumentInfo& info,
                                           ImgLoaderCallbacks* callbacks, int key) {
    if (imageId.empty()) return getDefaultImage();
    const std::string cacheId = cacheIdOf(imageId, info);
    // A cached picture is returned without any callback; only the receivers notify.
    if (RefPtr<GUIImage> cached = getImage(cacheId)) return cached;

    ReceiverPtr receiver = findReceiver(cacheId);
    if (!receiver) {
        receiver = std::make_shared<ImageReceiver>(*this, cacheId, requestText, info);
        receivers_.push_back(receiver);
    }
    // The requester must be in place before sending, because the delivery may happen inside
    // sendRequest. The local pointer then still holds the receiver for the return, although the
    // list has dropped it.
    receiver->addCallback({callbacks, key});
    if (receiver->state() == State::Queued && hasFreeSlot()) receiver->sendRequest(objectServer_);
    return receiver->placeholder();
}

void ImageServer::clearPendingReqs(ImgLoaderCallbacks* callbacks, int key) {
    // The loop runs over a copy, since cancel erases from the list; the copy also keeps each
    // receiver alive while it is cancelled.
    for (const ReceiverPtr& receiver : std::vector(receivers_)) {
        receiver->removeCallback({callbacks, key});
        // This applies to receivers that others still wait for as well. No queued request is
        // started here; that is left to the next call of requestDelayed or requestImage.
        receiver->giveUpSlot();
        if (receiver->requesters().empty()) cancel(*receiver);
    }
}

void ImageServer::cancelImgReq(std::string_view imageId, const ObjectDocumentInfo& info) {
    const ReceiverPtr receiver = findReceiver(cacheIdOf(imageId, info));
    if (!receiver) return;
    cancel(*receiver);
    requestDelayed();
}

int ImageServer::delayed() const {
    return static_cast<int>(std::ranges::count(receivers_, State::Queued, &ImageReceiver::state));
}

void ImageServer::maxRequests(int limit) {
    requestLimit_ = limit;
    requestDelayed();
}

ImageServer::ReceiverPtr ImageServer::findReceiver(std::string_view cacheId) const {
    const auto found = std::ranges::find(receivers_, cacheId, &ImageReceiver::cacheId);
    return found == receivers_.end() ? nullptr : *found;
}

bool ImageServer::hasFreeSlot() const {
    // Overdue receivers are not counted: with a limit of 10, nine requested and three overdue
    // leave one slot free. A negative limit means no limit, and 0 lets nothing start.
    return requestLimit_ < 0 ||
           std::ranges::count(receivers_, State::Requested, &ImageReceiver::state) < requestLimit_;
}

void ImageServer::requestDelayed() {
    // A request that is answered at once comes back here; the loop that sent it goes on for it.
    if (std::exchange(startingDelayed_, true)) return;
    while (hasFreeSlot()) {
        const auto oldest = std::ranges::find(receivers_, State::Queued, &ImageReceiver::state);
        if (oldest == receivers_.end()) break;
        // The temporary pointer keeps the receiver alive if it is answered at once and erased from
        // the list. sendRequest changes the state before it calls out, so each pass takes one
        // receiver out of the queue and the loop ends.
        ReceiverPtr(*oldest)->sendRequest(objectServer_);
    }
    startingDelayed_ = false;
}

void ImageServer::insertReceivedImg(ImageReceiver& receiver, bool delivered) {
    // Notifying comes first, while the receiver still counts as pending. Its slot is free only
    // after the removal, so requestDelayed has to come last; it also picks up what the callbacks
    // have queued.
    notifyRequesters(receiver, delivered);
    removeReceiver(receiver);
    requestDelayed();
}

void ImageServer::notifyRequesters(ImageReceiver& receiver, bool delivered) {
    // Read before the callbacks run, so pictures that they request or cancel do not change the
    // answer. The receiver itself is still in the list, hence 1 and not 0.
    const bool isLast = requested() <= 1;
    GUIImage* image = receiver.placeholder().get();

    // A callback may withdraw any requester, which must then hear nothing more.
    for (const ImageReceiver::Requester& requester : std::vector(receiver.requesters())) {
        if (std::ranges::count(receiver.requesters(), requester) == 0) continue;
        if (!delivered) {
            requester.callbacks->brokenImage(image, this);
        } else if (requester.callbacks->imageRead(image, this)) {
            // Withdraws this requester from all pictures, not just this one. Other requesters of
            // this picture are still told.
            clearPendingReqs(requester.callbacks, requester.key);
        }
        if (isLast) requester.callbacks->imagesAvailable(this);
    }
}

void ImageServer::cancel(ImageReceiver& receiver) {
    // Detaching first means that a delivery during cancelRequest has no effect. The caller must
    // hold a shared pointer, as the list may have had the only other one.
    removeReceiver(receiver);
    objectServer_.cancelRequest(receiver);
}

void ImageServer::removeReceiver(ImageReceiver& receiver) {
    receiver.detach();
    std::erase_if(receivers_, [&](const ReceiverPtr& held) { return held.get() == &receiver; });
}
