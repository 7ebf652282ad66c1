// A picture of a book or of the program, in any of the formats that the viewer reads.

#include <algorithm>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "fuzz/library.h"
#include "fuzz/target.h"
#include "support/guitest.h"
#include "support/locations.h"
#include "support/sandbox.h"
#include "viewer/images/kvbimage.h"
#include "viewer/images/qtimages.h"
#include "viewer/util/qtext.h"

namespace fuzz {
namespace {

using support::readFile;
using support::writeFile;

/// The bytes of a picture, read as a file and from memory, made transparent and drawn.
class PictureTarget : public Target {
public:
    std::vector<std::string> seeds() override {
        std::vector<std::string> seeds;
        for (const char* name : {"16_WB_a.bmp", "32_LEX_a.bmp"})
            seeds.push_back(sampleFile(name));
        const std::string packed = support::buildPath("samples/encyclopaedia/packed/");
        for (const char* name : {"wabe.bmp", "leuchtturm.jpg"})
            seeds.push_back(readFile(packed + name));

        QImage small(7, 5, QImage::Format_RGB32);
        small.fill(QColor(200, 30, 90));
        small.setPixel(1, 1, qRgb(0, 0, 0));
        const auto encoded = [&](const QImage& image, const char* format) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            require(image.save(&buffer, format), "a picture is written");
            seeds.push_back(bytes.toStdString());
        };
        encoded(small.convertToFormat(QImage::Format_RGB888), "BMP");
        encoded(small.convertToFormat(QImage::Format_Indexed8), "BMP");
        encoded(small.convertToFormat(QImage::Format_Mono), "BMP");
        encoded(small, "PNG");
        encoded(small.convertToFormat(QImage::Format_Indexed8), "PNG");
        encoded(small, "JPG");
        encoded(small, "PPM");
        encoded(small, "XPM");
        return seeds;
    }

    void run(std::string_view input) override {
        // Qt's readers complain of every damaged picture, which would only slow the runs down.
        const QtMessageHandler said =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        read(input);
        qInstallMessageHandler(said);
    }

private:
    static constexpr int kCanvasSide = 16;
    static constexpr const char* kName = "fuzzed.bmp";

    void read(std::string_view input) const {
        writeFile(path_, input);
        QImage fromFile = readPicture(fromPath(path_));
        requireColours(fromFile);
        draw(fromFile);
        makeBackgroundTransparent(fromFile);

        KVBImage fromMemory(input);
        fromMemory.getSize();
        // What the cache counts before it decodes, read from the header alone.
        require(fromMemory.bytesFor(input) >= 0, "a picture takes no less than nothing");
        fromMemory.reload(input.substr(0, input.size() / 2), {});
        requireColours(fromMemory.picture());
        QImage canvas(kCanvasSide, kCanvasSide, QImage::Format_ARGB32);
        QPainter painter(&canvas);
        fromMemory.drawImageTransparent(&painter, {1, 1});

        QImage loaded;
        loadImage(kName, loaded);
        requireColours(decodePicture(input));
    }

    /// Drawing looks each pixel's colour up in the table without a check.
    static void requireColours(const QImage& image) {
        if (image.depth() == 1) require(image.colorCount() >= 2, "both bits have a colour");
        if (image.format() != QImage::Format_Indexed8 || image.width() == 0) return;
        int highest = 0;
        for (int y = 0; y < image.height(); ++y) {
            const uchar* line = image.constScanLine(y);
            highest = std::max<int>(highest, *std::max_element(line, line + image.width()));
        }
        require(highest < image.colorCount(), "every pixel has a colour");
    }

    static void draw(QImage& image) {
        QImage canvas(kCanvasSide, kCanvasSide, QImage::Format_RGB32);
        QPainter painter(&canvas);
        qtDrawImageTransparent(&painter, -1, 2, image);
    }

    support::GuiApplication application_;
    Library library_;
    /// Where the program's own pictures lie, so that `loadImage` finds it too.
    const std::string path_ = Library::dataPath("ressource/").append(kName);
};

}  // namespace

std::unique_ptr<Target> makePictureTarget() {
    return std::make_unique<PictureTarget>();
}

}  // namespace fuzz
