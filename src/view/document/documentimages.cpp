/*
 * Passes a document's picture requests on to the image server together with a copy of the
 * document's info, and asks the dingbat server by name alone.
 */
#include "view/document/documentimages.h"

#include "objects/access/objectserver.h"
#include "view/images/imageserver.h"
#include "view/services/dingbatserver.h"

DocumentImages::DocumentImages(const ObjectDocumentInfo& info, ImageServer& images,
                               DingbatServer& dingbats)
    : info_(info.clone()), images_(images), dingbats_(dingbats) {}

DocumentImages::~DocumentImages() = default;

void DocumentImages::setObjDocInfo(const ObjectDocumentInfo& info) {
    // Replacing the pointer frees the old copy. Requests made from here on carry the new info, and
    // the caller's object may go away.
    info_ = info.clone();
}

RefPtr<GUIImage> DocumentImages::requestImage(std::string_view name, std::string_view parameters,
                                              ImgLoaderCallbacks* callbacks, int generation) {
    return images_.requestImage(name, parameters, *info_, callbacks, generation);
}

void DocumentImages::clearPendingReqs(ImgLoaderCallbacks* callbacks, int generation) {
    images_.clearPendingReqs(callbacks, generation);
}

RefPtr<GUIImage> DocumentImages::getDingbat(std::string_view name) {
    return dingbats_.getImage(name);
}
