/*
 * Gives a test its own set of global servers and a canvas to draw on. A request for a picture is
 * met on the spot with a new picture, whatever was asked for, and its callbacks are not called.
 */
#pragma once

#include <gtest/gtest.h>

#include "objects/access/objectserver.h"
#include "support/fixedcanvas.h"
#include "view/document/utfdocument.h"
#include "view/images/imageserver.h"
#include "view/services/applicationglobals.h"
#include "view/services/dingbatserver.h"

/// The global servers, which answer every request with a picture of 20 x 16, and a fixed canvas.
class DocumentFixture : public testing::Test {
protected:
    DocumentFixture() {
        // The picture server is built on a reference to the object server, so the object server
        // has to be in place first.
        globals->setObjectServer(std::make_unique<ObjectServer>());
        globals->setImageServer(std::make_unique<Pictures>(*globals->objectServer()));
        globals->setDingbatServer(std::make_unique<DingbatServer>(""));
    }

    // Takes the servers out of `globals`, so it cannot be called once a test has reset them.
    std::unique_ptr<UTFDocument> newDocument(const Object& record = "Dummy") {
        return std::make_unique<UTFDocument>(record, ObjectDocumentInfo(), *globals->imageServer(),
                                             *globals->dingbatServer());
    }

    std::unique_ptr<ApplicationGlobals> globals = std::make_unique<ApplicationGlobals>();
    FixedCanvas canvas;

private:
    struct Pictures : ImageServer {
        using ImageServer::ImageServer;
        RefPtr<GUIImage> requestImage(std::string_view, std::string_view, const ObjectDocumentInfo&,
                                      ImgLoaderCallbacks*, int) override {
            return makeRef<FixedImage>(20, 16);
        }
    };
};
