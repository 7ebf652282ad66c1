#pragma once

class GUIImage;
class ImageServer;

/// What the requester of pictures is told about them. This base ignores it all.
class ImgLoaderCallbacks {
public:
    virtual ~ImgLoaderCallbacks() = default;

    /// A picture has been loaded into `image`. True asks the server to give up loading.
    virtual bool imageRead(GUIImage* /*image*/, ImageServer*) { return false; }

    /// The last pending picture has been dealt with.
    virtual bool imagesAvailable(ImageServer*) { return false; }

    /// The picture for `image` was not delivered.
    virtual void brokenImage(GUIImage* /*image*/, ImageServer*) {}

    /// Whether previews are wanted in place of the pictures.
    virtual bool preview() { return false; }
};
