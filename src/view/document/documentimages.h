#pragma once

#include <memory>

#include "layout/generator/imagesource.h"

class DingbatServer;
class ImageServer;
class ObjectDocumentInfo;

/// Asks the servers for pictures in the name of one document.
class DocumentImages final : public ImageSource {
public:
    /// Keeps a copy of `info`. The servers must outlive this object.
    DocumentImages(const ObjectDocumentInfo& info, ImageServer& images, DingbatServer& dingbats);
    ~DocumentImages() override;

    void setObjDocInfo(const ObjectDocumentInfo& info);

    RefPtr<GUIImage> requestImage(std::string_view name, std::string_view parameters,
                                  ImgLoaderCallbacks* callbacks, int generation) override;
    void clearPendingReqs(ImgLoaderCallbacks* callbacks, int generation) override;
    RefPtr<GUIImage> getDingbat(std::string_view name) override;

private:
    std::unique_ptr<ObjectDocumentInfo> info_;
    ImageServer& images_;
    DingbatServer& dingbats_;
};
