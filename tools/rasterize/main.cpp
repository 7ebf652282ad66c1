// Turns an SVG drawing into one of the bitmaps that the program and the sample books use.

#include <cstdlib>

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// Pixels hold one-byte indexes, 0 to 255. The background takes 0, so 255 are left for the drawing.
constexpr int kPaletteSize = 256;
// Alpha out of 255. Below this, a pixel counts as empty and becomes pure background.
constexpr int kFaintAlpha = 48;
constexpr int kJpegQuality = 90;

// Values not asked for stay recognisable: a zero `iconSize`, an invalid colour, an empty `label`.
struct Recipe {
    QSize size;
    int iconSize = 0;
    QString ink;
    QColor background;
    QColor plate;
    QString label;
};

void drawPlate(QPainter& painter, const Recipe& recipe) {
    constexpr int kMargin = 3;
    constexpr int kRadius = 5;
    painter.setPen(Qt::NoPen);
    painter.setBrush(recipe.plate);
    const QRect whole({}, recipe.size);
    painter.drawRoundedRect(whole.adjusted(kMargin, kMargin, -kMargin, -kMargin), kRadius, kRadius);
}

/// Placed to sit on the cover of the book icon.
void drawLabel(QPainter& painter, const QRectF& icon, const QString& label) {
    // Offsets are in sixteenths of the icon's height. At 32 pixels the unit is 2, so the font is
    // 20 pixels high and the box loses 8 on the left, 2 above, 4 on the right and 6 below.
    const qreal unit = icon.height() / 16;
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(qRound(10 * unit));
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(icon.adjusted(4 * unit, unit, -2 * unit, -3 * unit), Qt::AlignCenter, label);
}

// Centres the icon: a 32 pixel icon in a 64x48 picture starts at (16, 8). Without an icon size the
// drawing fills the whole picture.
QRect iconPlace(const Recipe& recipe) {
    const QSize icon = recipe.iconSize > 0 ? QSize(recipe.iconSize, recipe.iconSize) : recipe.size;
    const QSize spare = recipe.size - icon;
    return {QPoint(spare.width() / 2, spare.height() / 2), icon};
}

bool drawIcon(QPainter& painter, const Recipe& recipe, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // The ink goes into the SVG text before parsing, so it must be a colour as SVG spells it.
    QSvgRenderer svg(file.readAll().replace("currentColor", recipe.ink.toLatin1()));
    if (!svg.isValid()) return false;

    svg.render(&painter, iconPlace(recipe));
    if (!recipe.label.isEmpty()) drawLabel(painter, iconPlace(recipe), recipe.label);
    return true;
}

QImage flattened(const QImage& drawing, const QColor& background) {
    QImage flat(drawing.size(), QImage::Format_RGB32);
    flat.fill(background);
    // The temporary painter ends with this statement, before `flat` is returned.
    QPainter(&flat).drawImage(0, 0, drawing);
    return flat;
}

/// Colour 0 is the background, and only the pixels that the drawing left empty have it. Null when
/// the colours, cut down to the bits of `mask`, overflow the palette.
QImage withPalette(const QImage& drawing, const QColor& background, QRgb mask) {
    const QImage flat = flattened(drawing, background);
    QImage result(drawing.size(), QImage::Format_Indexed8);
    QList<QRgb> palette{background.rgb()};
    QHash<QRgb, int> indexes;
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            int index = 0;
            if (qAlpha(drawing.pixel(x, y)) >= kFaintAlpha) {
                // A new key starts at 0, which no drawn colour can have, so 0 means not seen yet.
                // A drawn pixel that matches the background still gets its own entry.
                int& known = indexes[flat.pixel(x, y) & mask];
                if (known == 0) {
                    known = static_cast<int>(palette.size());
                    // The palette keeps the unmasked colour of the first pixel in each group;
                    // later ones in the group take it over.
                    palette.append(flat.pixel(x, y));
                }
                index = known;
            }
            // Index 256 would be the 257th colour and would not fit in a byte.
            if (index == kPaletteSize) return {};
            result.scanLine(y)[x] = static_cast<uchar>(index);
        }
    }
    result.setColorTable(palette);
    return result;
}

QImage indexed(const QImage& drawing, const QColor& background) {
    // From exact colours to ever coarser ones, stopping at the first that fits. The last mask
    // keeps 3, 3 and 2 bits, up to 256 groups, which with the background can still overflow and
    // give a null image.
    for (const QRgb mask : {0xFFFFFF, 0xF8F8F8, 0xF0F0F0, 0xE0E0C0}) {
        if (QImage result = withPalette(drawing, background, mask); !result.isNull()) return result;
    }
    return {};
}

Recipe recipeFrom(const QCommandLineParser& options) {
    const QString size = options.value("size");
    // "64x48" gives 64 and 48. A missing or unreadable part becomes 0, which makes the image null.
    return {.size = {size.section('x', 0, 0).toInt(), size.section('x', 1, 1).toInt()},
            .iconSize = options.value("icon-size").toInt(),
            .ink = options.value("ink"),
            .background = QColor::fromString(options.value("background")),
            .plate = QColor::fromString(options.value("plate")),
            .label = options.value("label")};
}

QImage draw(const Recipe& recipe, const QString& svgPath) {
    QImage drawing(recipe.size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels.
    drawing.fill(Qt::transparent);
    QPainter painter(&drawing);
    painter.setRenderHint(QPainter::Antialiasing);
    if (recipe.plate.isValid()) drawPlate(painter, recipe);
    if (!svgPath.isEmpty() && !drawIcon(painter, recipe, svgPath)) return {};
    painter.end();
    return drawing;
}

}  // namespace

int main(int argc, char** argv) {
    // Must precede the application object, which picks its platform plugin when constructed. No
    // display is needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Silences warnings only; the `qCritical` below still prints.
    QLoggingCategory::setFilterRules("default.warning=false");
    const QGuiApplication application(argc, argv);

    QCommandLineParser options;
    options.addHelpOption();
    options.addPositionalArgument("picture", "The file to write; its extension is the format.");
    options.addPositionalArgument("svg", "The drawing.", "[svg]");
    options.addOptions({
        {"size", "Size of the picture.", "WxH"},
        {"icon-size", "Centre the drawing in a square of this size.", "pixels"},
        {"ink", "What currentColor stands for.", "colour", "black"},
        {"background", "Without one the picture is transparent.", "colour"},
        {"plate", "Put a rounded plate behind the drawing.", "colour"},
        {"label", "Write this on the drawing.", "text"},
        {"indexed", "Use a palette in which the background has a colour of its own."},
    });
    options.process(application);

    const QString target = options.positionalArguments().value(0);
    const Recipe recipe = recipeFrom(options);
    // Without a second argument the path is empty, and at most the plate is drawn.
    QImage picture = draw(recipe, options.positionalArguments().value(1));
    if (!picture.isNull() && recipe.background.isValid()) {
        picture = options.isSet("indexed") ? indexed(picture, recipe.background)
                                           : flattened(picture, recipe.background);
    }
    // Saving a null image fails, so every earlier failure ends in the one message below.
    if (picture.save(target, nullptr, target.endsWith(".jpg") ? kJpegQuality : -1))
        return EXIT_SUCCESS;

    qCritical("rasterize: cannot draw %s", qPrintable(target));
    return EXIT_FAILURE;
}
