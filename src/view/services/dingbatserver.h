#pragma once

#include <string_view>

#include "view/drawing/guiimage.h"

/// Serves symbol pictures by name. The program comes with none, so the file is never read and a
/// symbol is built without a picture.
class DingbatServer {
public:
    explicit DingbatServer(std::string_view /*fileName*/ = {}) {}

    RefPtr<GUIImage> getImage(std::string_view /*name*/) const { return nullptr; }
};
