#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "view/images/rastercache.h"

class ImageReceiver;
class ImgLoaderCallbacks;
class ObjectDocumentInfo;
class ObjectServer;

/// Hands out the pictures of entries: from its cache, or as placeholders that are filled when the
/// object server delivers. That may happen inside the request, later, or never.
///
/// A picture is known by its id and by the book of the document that asks for it. A requester is a
/// pair of callbacks and a key of its own choice.
class ImageServer : public RasterCache {
public:
    static constexpr int kDefaultRequestLimit = 10;
    static constexpr int kUnlimited = -1;

    /// The object server must outlive this one, and must forget a receiver once it has delivered
    /// to it or has been told to cancel. Requests beyond the limit wait their turn.
    explicit ImageServer(ObjectServer& server, int requestLimit = kDefaultRequestLimit);
    ImageServer(const ImageServer&) = delete;
    ImageServer& operator=(const ImageServer&) = delete;
    virtual ~ImageServer();

    /// Never null. `requestText` is the record for the object server. A picture that was asked for
    /// with null callbacks only is not loaded.
    virtual RefPtr<GUIImage> requestImage(std::string_view imageId, std::string_view requestText,
                                          const ObjectDocumentInfo& info,
                                          ImgLoaderCallbacks* callbacks, int key);

    /// Withdraws a requester, or with null callbacks all of them, and cancels the pictures that
    /// nobody waits for any more. Requests still unanswered no longer count against the limit.
    virtual void clearPendingReqs(ImgLoaderCallbacks* callbacks, int key);

    /// Cancels one picture, whoever waits for it.
    virtual void cancelImgReq(std::string_view imageId, const ObjectDocumentInfo& info);

    /// The number of pictures that are awaited, and of those among them that wait their turn.
    int requested() const { return static_cast<int>(receivers_.size()); }
    int delayed() const;

    /// Changes the limit, and starts the requests that it then has room for.
    void maxRequests(int limit);

private:
    friend class ImageReceiver;
    using ReceiverPtr = std::shared_ptr<ImageReceiver>;

    ReceiverPtr findReceiver(std::string_view cacheId) const;
    bool hasFreeSlot() const;
    void requestDelayed();
    void notifyRequesters(ImageReceiver& receiver, bool delivered);
    void cancel(ImageReceiver& receiver);

    /// The receiver's picture has been loaded, or will not come.
    void insertReceivedImg(ImageReceiver& receiver, bool delivered);

    /// Does nothing for a receiver that is not in the list.
    void removeReceiver(ImageReceiver& receiver);

    ObjectServer& objectServer_;
    int requestLimit_;
    std::vector<ReceiverPtr> receivers_;  ///< Oldest first.
    bool startingDelayed_ = false;
};
