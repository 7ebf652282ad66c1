// How the pictures of an entry get into its RTF and HTML exports.

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>

#include <QBuffer>
#include <QImage>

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

/// A name that nothing in the folder has, not even a link that leads nowhere.
bool isFree(const std::string& path) {
    struct stat status;
    return ::lstat(path.c_str(), &status) != 0 && errno == ENOENT;
}

/// A regular file of just these bytes, or a link to one. Only a file of their size is read.
bool holds(const std::string& path, const std::string& bytes) {
    struct stat status;
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uint64_t>(status.st_size) != bytes.size()) {
        return false;
    }
    return readWholeFile(path, bytes.size()) == bytes;
}

struct PictureFile {
    std::string name;
    bool saved = false;  ///< It holds the picture already.
};

/// The first of "stem.png", "stem-2.png" and so on that is free or holds these very bytes: a
/// picture takes the place of no other file in the folder, and an entry saved again reuses its own.
std::optional<PictureFile> pictureFile(const std::string& directory, const std::string& stem,
                                       const std::string& bytes) {
    for (int number = 1; number <= kPictureNames; ++number) {
        std::string name =
            stem + (number == 1 ? std::string() : '-' + std::to_string(number)) + ".png";
        const std::string path = directory + '/' + name;
        if (holds(path, bytes)) return PictureFile{std::move(name), true};
        if (isFree(path)) return PictureFile{std::move(name), false};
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
    const auto file = pictureFile(directory, baseName(fileName), bytes);
    if (!file) return;
    const std::string path = std::string(directory) + '/' + file->name;
    if (!file->saved && !replaceWholeFile(path, bytes)) return;

    // Every byte of the path but the letters, digits, "-._~" and "/" is percent-encoded, so a "#",
    // a "%", a blank, a quote or a letter beyond ASCII in a name neither ends the link nor the
    // attribute.
    out += "<img src=\"file://" +
           QByteArray::fromStdString(path).toPercentEncoding("/").toStdString() + "\">";
}
