#pragma once

#include <memory>

class DingbatServer;
class ImageServer;
class ObjectServer;

/// Owns the servers that all documents share. `main` makes one, which must outlive all documents
/// but the one of the label drawers: that is released here.
class ApplicationGlobals {
public:
    /// Becomes the holder in use.
    ApplicationGlobals();
    ApplicationGlobals(const ApplicationGlobals&) = delete;
    ApplicationGlobals& operator=(const ApplicationGlobals&) = delete;
    ~ApplicationGlobals();

    /// The holder in use; null while there is none.
    static inline ApplicationGlobals* pGlobals_ = nullptr;

    /// Null until set.
    ObjectServer* objectServer() const { return objectServer_.get(); }
    ImageServer* imageServer() const { return imageServer_.get(); }
    DingbatServer* dingbatServer() const { return dingbatServer_.get(); }

    /// Each destroys the server that it replaces. An object server takes the image server with it,
    /// so set that second.
    void setObjectServer(std::unique_ptr<ObjectServer> server);
    void setImageServer(std::unique_ptr<ImageServer> server);
    void setDingbatServer(std::unique_ptr<DingbatServer> server);

private:
    std::unique_ptr<ObjectServer> objectServer_;
    std::unique_ptr<ImageServer> imageServer_;  ///< Calls the object server up to its end.
    std::unique_ptr<DingbatServer> dingbatServer_;
};
