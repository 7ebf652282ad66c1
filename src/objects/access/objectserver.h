#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "objects/core/objectptr.h"

/// Waits for the data of an object. Every operation does nothing and answers 0 unless overridden.
class ObjectReceiver {
public:
    enum class ReceiverStatus { Delivered = 0, NotAvailable = 2 };

    virtual ~ObjectReceiver() = default;

    virtual int blockReceived(long received, long total);

    /// `params` is what the request said about the object, if anything.
    virtual int objectReceived(std::string data, std::string_view params, ReceiverStatus status);

    /// The data has arrived as a file.
    virtual int objectReceived(std::string_view fileName, ReceiverStatus status);
    virtual int getReceiverType() const { return 0; }

    /// Equal in the receivers that one viewer has with an entry and with its inline objects.
    int tag = 0;
};

/// Tells a server which document a requested object is part of. This base knows of none.
class ObjectDocumentInfo {
public:
    virtual ~ObjectDocumentInfo() = default;

    virtual std::unique_ptr<ObjectDocumentInfo> clone() const;
    virtual ObjectPtr objectPtr() const { return {}; }
};

class HGObjectDocumentInfo : public ObjectDocumentInfo {
public:
    explicit HGObjectDocumentInfo(ObjectPtr object = {}) : object_(std::move(object)) {}

    std::unique_ptr<ObjectDocumentInfo> clone() const override;
    ObjectPtr objectPtr() const override { return object_; }

private:
    ObjectPtr object_;
};

/// Delivers the data of inline objects, such as pictures.
class ObjectServer {
public:
    virtual ~ObjectServer() = default;

    /// `request` is an attribute record. This base answers at once, with the file named by "Dest=".
    virtual void requestObject(std::string_view request, const ObjectDocumentInfo& document,
                               ObjectReceiver& receiver);
    virtual void cancelRequest(ObjectReceiver& receiver);
};
