#include "viewer/images/qtimages.h"

#include <algorithm>
#include <limits>
#include <mutex>

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QtEndian>

#include "base/files/filedescriptor.h"
#include "base/files/fileutils.h"
#include "storage/files/datafilenames.h"
#include "viewer/util/qtext.h"

namespace {

constexpr QRgb kAlphaMask = 0xFF000000;

// Where the file header and the information header of a bitmap keep what it is.
constexpr int kPixelsAt = 10;
constexpr int kHeaderSizeAt = 14;
constexpr int kWidthAt = 18;
constexpr int kHeightAt = 22;
constexpr int kPlanesAt = 26;
constexpr int kBitsAt = 28;
constexpr int kCompressionAt = 30;
constexpr int kDotsPerMeterXAt = 38;
constexpr int kDotsPerMeterYAt = 42;
constexpr qsizetype kHeadersSize = 54;
constexpr qint32 kSmallestInformationHeader = 40;

/// A bitmap of 24 bits per pixel without compression, as the program's own skins are; null for any
/// other, and for one larger than Qt's reader would make. Qt's reader takes many times as long for
/// these, and the first window shows dozens.
QImage readPlainBitmap(QFile& file) {
    const QByteArray headers = file.peek(kHeadersSize);
    if (headers.size() < kHeadersSize) return {};
    const auto* head = reinterpret_cast<const uchar*>(headers.constData());
    const auto word = [head](int at) { return qFromLittleEndian<quint16>(head + at); };
    const auto number = [head](int at) { return qFromLittleEndian<qint32>(head + at); };

    const qint32 pixels = number(kPixelsAt);
    const qint32 width = number(kWidthAt);
    const qint32 rows = number(kHeightAt);
    const qint64 height = rows < 0 ? -qint64(rows) : rows;
    constexpr qint32 kLongestSide = 1 << 15;
    if (number(kHeaderSizeAt) < kSmallestInformationHeader || word(kPlanesAt) != 1 ||
        word(kBitsAt) != 24 || number(kCompressionAt) != 0 || width <= 0 || width > kLongestSide ||
        height == 0 || height > kLongestSide || pixels < kHeadersSize)
        return {};
    const qsizetype stride = (qsizetype(width) * 3 + 3) & ~qsizetype(3);
    constexpr qint64 kMegabyte = 1 << 20;
    const qint64 limit = QImageReader::allocationLimit() * kMegabyte;
    if (pixels + stride * height > file.size() || (limit > 0 && width * height * 4 > limit))
        return {};

    const QByteArray bytes = file.peek(pixels + stride * height);
    if (bytes.size() < pixels + stride * height) return {};
    QImage image(width, int(height), QImage::Format_RGB32);
    if (image.isNull()) return {};
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData()) + pixels;
    for (int y = 0; y < height; ++y) {
        const uchar* from = data + stride * (rows < 0 ? y : height - 1 - y);
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (qint32 x = 0; x < width; ++x, from += 3)
            to[x] = qRgb(from[2], from[1], from[0]);
    }
    if (number(kDotsPerMeterXAt) > 0) image.setDotsPerMeterX(number(kDotsPerMeterXAt));
    if (number(kDotsPerMeterYAt) > 0) image.setDotsPerMeterY(number(kDotsPerMeterYAt));
    return image;
}

/// A damaged file may have pixels that point past its colour table, which drawing would read
/// beyond: they get black, as Qt's conversions give them.
QImage withWholeColorTable(QImage image) {
    const int indices = image.format() == QImage::Format_Indexed8 ? 256
                        : image.depth() == 1                      ? 2
                                                                  : 0;
    if (image.colorCount() >= indices) return image;
    QList<QRgb> colors = image.colorTable();
    colors.resize(indices, qRgb(0, 0, 0));
    image.setColorTable(colors);
    return image;
}

/// One of the program's own, or a file that we open, so that a pipe or a device in the picture's
/// place is refused.
bool openPictureFile(QFile& file) {
    if (file.fileName().startsWith(u":/")) return file.open(QIODevice::ReadOnly);
    FileDescriptor descriptor = FileDescriptor::open(toPath(file.fileName()));
    if (!descriptor || !file.open(descriptor.get(), QIODevice::ReadOnly, QFile::AutoCloseHandle))
        return false;
    descriptor.release();
    return true;
}

/// The format that the first bytes of a picture show, for the formats that books hold; empty for
/// any other. Qt guesses the rest by asking each of its readers, which loads every one of them.
const char* formatOf(QByteArrayView head) {
    if (head.startsWith("BM")) return "bmp";
    if (head.startsWith("\x89PNG")) return "png";
    if (head.startsWith("\xFF\xD8\xFF")) return "jpeg";
    if (head.startsWith("GIF8")) return "gif";
    return "";
}

QImage readPictureFile(const QString& path) {
    QFile file(path);
    if (!openPictureFile(file)) return {};

    const QByteArray head = file.peek(4);
    if (head.startsWith("BM")) {
        QImage plain = readPlainBitmap(file);
        if (!plain.isNull()) return plain;
    }
    const QByteArray format = formatOf(head);
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(format.isEmpty());
    return withWholeColorTable(reader.read());
}

/// The program's own pictures, which never change, as they have been read.
struct BuiltInPictures {
    std::mutex lock;
    QHash<QString, QImage> read;
};

BuiltInPictures& builtInPictures() {
    static BuiltInPictures pictures;
    return pictures;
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
    if (!path.startsWith(u":/")) return readPictureFile(path);

    BuiltInPictures& pictures = builtInPictures();
    {
        const std::scoped_lock held(pictures.lock);
        const auto known = pictures.read.constFind(path);
        if (known != pictures.read.cend()) return *known;
    }
    QImage image = readPictureFile(path);
    // A name that is none of ours may come from a book, so only what was found is kept.
    if (!image.isNull()) {
        const std::scoped_lock held(pictures.lock);
        pictures.read.insert(path, image);
    }
    return image;
}

QImage decodePicture(std::string_view bytes) {
    const QByteArrayView data(bytes.data(), std::ssize(bytes));
    const char* format = formatOf(data.first(std::min<qsizetype>(data.size(), 4)));
    QImage image = QImage::fromData(data, *format ? format : nullptr);
    return withWholeColorTable(image.isNull() && *format ? QImage::fromData(data) : image);
}

QSize pictureSize(std::string_view bytes) {
    const QByteArray data = QByteArray::fromRawData(bytes.data(), std::ssize(bytes));
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    const char* format = formatOf(QByteArrayView(data).first(std::min<qsizetype>(data.size(), 4)));
    // As for decoding: the first bytes name the format, so Qt need not try each of its readers.
    return QImageReader(&buffer, format).size();
}

std::int64_t pictureBytes(std::string_view bytes) {
    const QByteArray data = QByteArray::fromRawData(bytes.data(), std::ssize(bytes));
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly)) return 0;
    const char* format = formatOf(QByteArrayView(data).first(std::min<qsizetype>(data.size(), 4)));
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    if (size.isEmpty()) return 0;

    // The books' bitmaps mostly keep a byte a pixel or less; where the header does not say, as
    // many bits as the most any picture is given.
    const QImage::Format kind = reader.imageFormat();
    const int bits =
        kind == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(kind).bitsPerPixel();
    const std::int64_t line = (std::int64_t{size.width()} * bits + 31) / 32 * 4;
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    return line > kMost / size.height() ? kMost : line * size.height();
}

QIcon builtInIcon(const QString& name) {
    return QPixmap::fromImage(readPicture(":/images/" + name));
}

QImage desktopPicture(const QString& name, const QPalette& palette) {
    const QImage picture = readPicture(":/images/" + name);
    const QColor text = palette.color(QPalette::WindowText);
    if (text.lightness() <= palette.color(QPalette::Window).lightness()) return picture;

    QImage inked = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&inked);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(inked.rect(), text);
    return inked;
}

QIcon desktopIcon(const QString& name, const QPalette& palette) {
    return QPixmap::fromImage(desktopPicture(name, palette));
}

bool loadImage(TextRef name, QImage& image) {
    if (name.empty()) return false;
    const bool isBuiltIn = std::string_view(name).starts_with(":/");
    const std::string path = isBuiltIn ? "" : findPictureFile(name);
    image = readPicture(fromPath(path));
    if (image.isNull()) image = readPicture(fromPath(name));
    return !image.isNull();
}
