// How the pictures of an entry get into its RTF and HTML exports.

#include <QBuffer>
#include <QImage>

#include "base/files/fileutils.h"
#include "base/files/wholefile.h"
#include "config/edition/imageloading.h"
#include "config/edition/tolvanefactory.h"

namespace {

constexpr int kRtfUnitsPerPixel = 25;
constexpr qsizetype kBytesPerHexLine = 80;

struct PngPicture {
    QSize size;
    QByteArray bytes;
};

std::optional<PngPicture> loadAsPng(const char* name) {
    QImage image;
    QBuffer buffer;
    if (!tryloadImage(name, image) || !image.save(&buffer, "PNG")) return std::nullopt;
    return PngPicture{image.size(), buffer.data()};
}

std::string rtfLength(int pixels) {
    return std::to_string(std::int64_t{pixels} * kRtfUnitsPerPixel);
}

void appendHexLines(std::string& out, const QByteArray& bytes) {
    for (qsizetype start = 0; start < bytes.size(); start += kBytesPerHexLine) {
        const QByteArray line = bytes.mid(start, kBytesPerHexLine);
        out += line.toHex().toStdString();
        if (line.size() == kBytesPerHexLine) out += '\n';
    }
}

/// The file name without its folders, up to its first dot.
std::string baseName(std::string_view path) {
    const std::string_view name = path.substr(path.find_last_of("/\\") + 1);
    return std::string(name.substr(0, name.find('.')));
}

/// How many numbered names a picture tries beside a page before it gives up.
constexpr int kPictureNames = 100;

/// The first of "stem.png", "stem-2.png" and so on that is free or holds these very bytes: a
/// picture takes the place of no other file in the folder, and an entry saved again reuses its own.
std::optional<std::string> pictureName(const std::string& directory, const std::string& stem,
                                       const std::string& bytes) {
    for (int number = 1; number <= kPictureNames; ++number) {
        const std::string name =
            stem + (number == 1 ? std::string() : '-' + std::to_string(number)) + ".png";
        const std::string path = directory + '/' + name;
        if (!fileExists(path) || readWholeFile(path, kLargeFileLimit) == bytes) return name;
    }
    return std::nullopt;
}

}  // namespace

void TolvaneFactory::convertImageToRTF(std::string& out, const char* fileName) {
    const auto picture = loadAsPng(fileName);
    if (!picture) return;

    out += "\n{\\pict\n\\pngblip\n";
    out += "\\picw" + rtfLength(picture->size.width()) + "\\pich" +
           rtfLength(picture->size.height()) + '\n';
    appendHexLines(out, picture->bytes);
    out += "}\n";
}

void TolvaneFactory::convertImageToHTML(std::string& out, const char* directory,
                                        const char* fileName) {
    const auto picture = loadAsPng(fileName);
    if (!picture || !directory) return;

    const std::string bytes = picture->bytes.toStdString();
    const auto name = pictureName(directory, baseName(fileName), bytes);
    if (!name || !replaceWholeFile(std::string(directory) + '/' + *name, bytes)) return;

    // Every byte of the path but the letters, digits, "-._~" and "/" is percent-encoded, so a "#",
    // a "%", a blank, a quote or a letter beyond ASCII in a name neither ends the link nor the
    // attribute.
    const QByteArray path = QByteArray::fromStdString(std::string(directory) + '/' + *name);
    out += "<img src=\"file://" + path.toPercentEncoding("/").toStdString() + "\">";
}
