#include "viewer/images/qtimages.h"

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include "base/files/fileutils.h"
#include "storage/files/datafilenames.h"
#include "viewer/util/qtext.h"

namespace {

constexpr QRgb kAlphaMask = 0xFF000000;

/// A bitmap of 24 bits per pixel without compression, as the program's own skins are; null for any
/// other. Qt's reader takes many times as long for these, and the first window shows dozens.
QImage readPlainBitmap(const QByteArray& file) {
    constexpr qsizetype kHeaders = 54;  // The file header and the information header.
    if (file.size() < kHeaders) return {};
    const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
    const auto word = [bytes](int at) { return qFromLittleEndian<quint16>(bytes + at); };
    const auto number = [bytes](int at) { return qFromLittleEndian<qint32>(bytes + at); };

    const qint32 pixels = number(10);
    const qint32 width = number(18);
    const qint32 rows = number(22);
    const qint64 height = rows < 0 ? -qint64(rows) : rows;
    constexpr qint32 kLargest = 1 << 15;
    if (number(14) < 40 || word(26) != 1 || word(28) != 24 || number(30) != 0 || width <= 0 ||
        width > kLargest || height == 0 || height > kLargest || pixels < kHeaders)
        return {};
    const qsizetype stride = (qsizetype(width) * 3 + 3) & ~qsizetype(3);
    if (pixels + stride * height > file.size()) return {};

    QImage image(width, int(height), QImage::Format_RGB32);
    if (image.isNull()) return {};
    for (int y = 0; y < height; ++y) {
        const uchar* from = bytes + pixels + stride * (rows < 0 ? y : height - 1 - y);
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (qint32 x = 0; x < width; ++x, from += 3)
            to[x] = qRgb(from[2], from[1], from[0]);
    }
    if (number(38) > 0) image.setDotsPerMeterX(number(38));
    if (number(42) > 0) image.setDotsPerMeterY(number(42));
    return image;
}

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
    if (head.startsWith("BM")) {
        QImage plain = readPlainBitmap(file.peek(file.size()));
        if (!plain.isNull()) return plain;
    }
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
