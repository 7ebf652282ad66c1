#include "viewer/images/qtimages.h"

#include <QImage>
#include <QPainter>

#include "base/files/fileutils.h"
#include "storage/files/datafilenames.h"
#include "viewer/util/qtext.h"

namespace {

constexpr QRgb kAlphaMask = 0xFF000000;

std::string findPictureFile(std::string_view name) {
    for (const char* folder : {"data/ressource", "data/bookicons"}) {
        std::string path = GetFullReadFileName(name, {}, folder);
        if (!path.empty() && fileExists(path)) return path;
    }
    return {};
}

}  // namespace

void makeBackgroundTransparent(QImage& image) {
    QList<QRgb> colors = image.colorTable();
    if (colors.isEmpty()) return;
    const int background = image.pixelIndex(0, 0);
    if (background >= colors.size()) return;

    for (QRgb& color : colors) {
        color |= kAlphaMask;
    }
    colors[background] &= ~kAlphaMask;
    image.setColorTable(colors);
}

bool qtDrawImage(QPainter* painter, int x, int y, const QImage& image) {
    if (!painter) return false;
    painter->drawImage(x, y, image);
    return true;
}

bool qtDrawImageTransparent(QPainter* painter, int x, int y, QImage& image) {
    if (!painter) return false;
    makeBackgroundTransparent(image);
    return qtDrawImage(painter, x, y, image);
}

bool loadImage(TextRef name, QImage& image) {
    if (name.empty()) return false;
    const std::string path = findPictureFile(name);
    return (!path.empty() && image.load(fromPath(path))) || image.load(fromPath(name));
}
