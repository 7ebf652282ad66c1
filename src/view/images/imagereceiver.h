#pragma once

#include <memory>
#include <string>
#include <vector>

#include "objects/access/objectserver.h"
#include "view/drawing/guiimage.h"

class ImageServer;
class ImgLoaderCallbacks;

/// One picture that an `ImageServer` awaits, with those who have asked for it.
class ImageReceiver final : public ObjectReceiver,
                            public std::enable_shared_from_this<ImageReceiver> {
public:
    struct Requester {
        ImgLoaderCallbacks* callbacks;
        int key;

        bool operator==(const Requester&) const = default;
    };

    enum class State {
        Queued,
        Requested,  ///< Handed to the object server; counts against the limit.
        Overdue,    ///< The same, but no longer counts.
    };

    ImageReceiver(ImageServer& server, std::string cacheId, std::string_view requestText,
                  const ObjectDocumentInfo& info);

    const std::string& cacheId() const { return cacheId_; }
    const RefPtr<GUIImage>& placeholder() const { return placeholder_; }
    State state() const { return state_; }

    /// The most recent first.
    const std::vector<Requester>& requesters() const { return requesters_; }

    /// Ignores null callbacks, and a requester that it has already.
    void addCallback(const Requester& requester);

    /// Null callbacks stand for all requesters.
    void removeCallback(const Requester& requester);

    void sendRequest(ObjectServer& objectServer);
    void giveUpSlot();

    /// From now on a delivery changes nothing.
    void detach() { server_ = nullptr; }

    // A delivery may end the receiver's life.
    int objectReceived(std::string data, std::string_view params, ReceiverStatus status) override;

    /// 1 when the file cannot be read; the picture is then still awaited.
    int objectReceived(std::string_view fileName, ReceiverStatus status) override;
    int getReceiverType() const override;

private:
    ImageServer* server_;
    std::string cacheId_;
    std::string requestText_;
    std::unique_ptr<ObjectDocumentInfo> info_;
    RefPtr<GUIImage> placeholder_;
    std::vector<Requester> requesters_;
    State state_ = State::Queued;
};
