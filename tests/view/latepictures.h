#pragma once

#include <string>
#include <vector>

#include "objects/access/objectserver.h"
#include "support/fixedcanvas.h"

/// While it lives, a delivered picture is 10 pixels wide, and as high as its data is long.
class MeasuredPictures {
public:
    MeasuredPictures() = default;
    MeasuredPictures(const MeasuredPictures&) = delete;
    ~MeasuredPictures() { GUIImage::setFactory(previous_); }

private:
    struct Image : FixedImage {
        Image() : FixedImage(0, 0, false) {}
        bool reload(std::string_view data, std::string_view) override {
            size = {10, static_cast<int>(data.size())};
            return true;
        }
    };

    GUIImage::Factory previous_ =
        GUIImage::setFactory([] { return RefPtr<GUIImage>(makeRef<Image>()); });
};

/// Answers a request when the test says so, or at once while `instantHeight` is set.
class LateObjectServer : public ObjectServer {
public:
    std::vector<ObjectReceiver*> waiting;
    int instantHeight = 0;
    int requests = 0;

    void requestObject(std::string_view, const ObjectDocumentInfo&,
                       ObjectReceiver& receiver) override {
        ++requests;
        waiting.push_back(&receiver);
        if (instantHeight > 0) deliver(waiting.size() - 1, instantHeight);
    }
    void cancelRequest(ObjectReceiver& receiver) override { std::erase(waiting, &receiver); }

    /// A height of 0 reports a failure.
    void deliver(std::size_t index, int height) {
        using enum ObjectReceiver::ReceiverStatus;
        ObjectReceiver* receiver = waiting.at(index);
        std::erase(waiting, receiver);
        receiver->objectReceived(std::string(height, 'x'), "",
                                 height > 0 ? Delivered : NotAvailable);
    }
};
