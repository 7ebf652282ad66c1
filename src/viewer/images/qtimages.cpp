#include "viewer/images/qtimages.h"

#include <QIcon>
#include <QImage>
#include <QImageReader>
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

QImage readPicture(const QString& path) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return {};

    const QByteArray head = file.peek(4);
    const QByteArray format = head.startsWith("BM") ? "bmp" : head == "\x89PNG" ? "png" : "";
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(format.isEmpty());
    return reader.read();
}

QIcon builtInIcon(const QString& name) {
    return QPixmap::fromImage(readPicture(":/images/" + name));
}

bool loadImage(TextRef name, QImage& image) {
    if (name.empty()) return false;
    const bool isBuiltIn = std::string_view(name).starts_with(":/");
    const std::string path = isBuiltIn ? "" : findPictureFile(name);
    image = readPicture(fromPath(path));
    if (image.isNull()) image = readPicture(fromPath(name));
    return !image.isNull();
}
