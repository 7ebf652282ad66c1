/*
 * Checks where the viewer finds its pictures and how icons, buttons and captions look once drawn.
 * Most tests compare whole images, taking as expectation a picture they saved themselves, the
 * answer of Qt's own reader or an icon built by another call. Lookups remember both hits and
 * misses from call to call, so the order of saving, loading and removing files within a test
 * matters, and such tests use file names of their own.
 */
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include "facade/objects/transientanchors.h"
#include "protocol/localdatabaseprot.h"
#include "storage/files/datafilenames.h"
#include "support/enginetest.h"
#include "support/guitest.h"
#include "viewer/header/dynamicanchorbutton.h"
#include "viewer/icons/bookicons.h"
#include "viewer/icons/catalogicons.h"
#include "viewer/icons/qtuserbooklistview.h"
#include "viewer/images/qtimages.h"
#include "viewer/util/abbreviatetext.h"
#include "viewer/util/qtext.h"
#include "viewer/widgets/qtpixmapbutton.h"

namespace {

/// A bitmap file with the two headers and pixels that are the sum of their row and column, so that
/// every row and every colour channel can be told apart.
std::string bitmapFile(int width, int height, int bits = 24, int compression = 0) {
    // A negative height marks a file whose first row is the top one; the number of rows is its
    // absolute value.
    const int rows = height < 0 ? -height : height;
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16, a
    // width of 2 needs 6 and takes 8.
    const int stride = (width * 3 + 3) & ~3;
    // The file header of 14 bytes and the info header of 40 come before the pixels. Filling with
    // zeros also settles the padding and the header fields not set below.
    std::string file(54 + std::size_t(stride) * rows, '\0');
    auto* bytes = reinterpret_cast<uchar*>(file.data());
    const auto put = [bytes](int at, qint32 value) { qToLittleEndian(value, bytes + at); };
    file[0] = 'B';
    file[1] = 'M';
    put(2, qint32(file.size()));
    put(10, 54);
    put(14, 40);
    put(18, width);
    put(22, height);
    qToLittleEndian<quint16>(1, bytes + 26);
    qToLittleEndian<quint16>(bits, bytes + 28);
    put(30, compression);
    // The two resolutions differ, so a reader that swapped them would be noticed.
    put(38, 2835);
    put(42, 3150);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < width; ++x) {
            // Colours are stored as blue, green, red: the pixel in file row 1, column 2 gets 12,
            // 101 and 202. File row 0 is the bottom of the picture when the height is positive.
            uchar* pixel = bytes + 54 + y * stride + x * 3;
            pixel[0] = uchar(10 * y + x);
            pixel[1] = uchar(100 + y);
            pixel[2] = uchar(200 + x);
        }
    }
    return file;
}

class Icons : public support::EngineTest {
protected:
    static QImage iconOf(const ObjectPtr& object) {
        return catalogCreateIcon(object, Qt::white).toImage();
    }

    support::GuiApplication application;
};

TEST_F(Icons, ComeFromTheDataFolderBeforeTheProgramAndAreReadOnce) {
    EXPECT_TRUE(qtloadBookIcon("nothing.bmp").isNull());
    EXPECT_EQ(qtloadBookIcon("57_default_a.bmp").size(), QSize(57, 57));

    const QString path = fromPath(GetFullReadFileName("a_picture.bmp", {}, "data"));
    QImage own(3, 5, QImage::Format_RGB32);
    own.fill(Qt::red);
    ASSERT_TRUE(own.save(path));
    EXPECT_EQ(qtloadBookIcon("a_picture.bmp"), own);
    // With the file gone, the same picture can only come from what the first call kept.
    QFile::remove(path);
    EXPECT_EQ(qtloadBookIcon("a_picture.bmp"), own);
}

/// Every place an icon may be, asked in turn without anything kept.
QImage iconLookedForEverywhere(std::string_view fileName) {
    // The order matters: the data folder wins over the packed files, these win over the path as
    // given, and the program's built-in pictures come last. A file that is found but cannot be
    // decoded does not end the search.
    QImage icon = readPicture(fromPath(GetFullReadFileName(fileName, {}, "data")));
    if (!icon.isNull()) return icon;
    if (const auto packed = LocalDatabaseProt::readFromFileSystem(fileName)) {
        icon = decodePicture(*packed);
        if (!icon.isNull()) return icon;
    }
    icon = readPicture(fromPath(fileName));
    // Only the built-in name is lowered, so `16_DEFAULT_A.BMP` is still found as
    // `:/images/16_default_a.bmp`.
    return icon.isNull() ? readPicture(":/images/" + fromLatin1(fileName).toLower()) : icon;
}

TEST_F(Icons, AreWhatEveryPlaceGivesAndMissingOnesAreLookedForAgainWhenBooksChange) {
    const QString own = fromPath(GetFullReadFileName("own_icon.bmp", {}, "data"));
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(own));
    for (const char* name : {"16_default_a.bmp", "16_DEFAULT_A.BMP", "57_WB_a.bmp", "own_icon.bmp",
                             "OWN_ICON.BMP", "16_UNKNOWN_a.bmp", "sub/16_default_a.bmp", ""}) {
        // The empty name must give a null image, so the places are not asked for it.
        const QImage expected = *name ? iconLookedForEverywhere(name) : QImage();
        EXPECT_EQ(qtloadBookIcon(name), expected) << name;
        // The second call is answered from what the first one kept, which must hold for hits and
        // misses alike.
        EXPECT_EQ(qtloadBookIcon(name), expected) << name << " again";
    }

    const QString late = fromPath(GetFullReadFileName("late_icon.bmp", {}, "data"));
    EXPECT_TRUE(qtloadBookIcon("late_icon.bmp").isNull());
    ASSERT_TRUE(red.save(late));
    // The file exists by now, but the miss is remembered until `forgetMissingBookIcons` is called.
    EXPECT_TRUE(qtloadBookIcon("late_icon.bmp").isNull());
    forgetMissingBookIcons();
    EXPECT_EQ(qtloadBookIcon("late_icon.bmp"), red);
    QFile::remove(own);
    QFile::remove(late);
}

TEST_F(Icons, FallBackOnTheDefaultOnlyWhenDrawn) {
    // Creating an icon reports an unknown book with a null pixmap, so callers can tell; only
    // drawing puts the default in its place.
    EXPECT_TRUE(bookCreateIcon("UNKNOWN", Qt::white).isNull());

    QPixmap drawn(16, 16);
    // White is also the background handed to `bookCreateIcon` below, so the transparent parts of
    // both pictures agree.
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    bookDrawIcon(painter, 0, 0, "UNKNOWN");
    EXPECT_EQ(drawn.toImage(), bookCreateIcon("default", Qt::white).toImage());
}

TEST_F(Icons, LeadToThePublisherByTheBooksIconOrElseTheDefaultOne) {
    const struct {
        const char *book, *prefix;
        QSize fixedSize;
        const char* shown;  ///< Whose icon the button shows, if any.
    } cases[] = {
        {"WB", "57_", {57, 57}, "WB"},
        {"UNKNOWN", "57_", {57, 57}, "default"},
        {"UNKNOWN", "40_", {40, 40}, nullptr},
        {"UNKNOWN", "big_", {0, 0}, nullptr},
    };
    for (const auto& c : cases) {
        QtPixmapButton button(nullptr);
        assignSingleBookIcon(button, c.book, Qt::white, c.prefix);
        // The size follows the number in the prefix even if no icon is found: `40_` gives 40 by
        // 40, while `big_` holds no number and leaves the minimum at 0 by 0.
        EXPECT_EQ(button.minimumSize(), c.fixedSize) << c.book << ' ' << c.prefix;
        EXPECT_EQ(button.toolTip(), "Homepage des Verlags");
        if (!c.shown) continue;
        EXPECT_EQ(button.maximumSize(), c.fixedSize);
        const QImage icon = bookCreateIcon(c.shown, Qt::white, c.prefix).toImage();
        // Images of different formats compare as unequal whatever their pixels, hence the
        // conversion.
        EXPECT_EQ(button.grab().toImage().convertToFormat(icon.format()), icon) << c.book;
    }
}

TEST_F(Icons, ShowTheBookThatAnAnchorLeadsToOrNothing) {
    const QImage dictionary = bookCreateIcon("WB", Qt::white).toImage();
    EXPECT_EQ(iconOf(entry("WB", "Haus")), dictionary);
    EXPECT_EQ(iconOf(createAnchorObject("Haus", "", entryId("WB", "Haus"))), dictionary);
    EXPECT_NE(iconOf(entry("LEX", "Hanse")), dictionary);

    // The anchor's source is the anchor itself, so following it leads to no book. The lookup has
    // to end and give the same icon as an empty pointer.
    const ObjectPtr circle =
        makeObject("ObjectID=0x00000007@p\nType=Anchor\nSrc=0x00000007@p\n", ProtPtr(&protocol()));
    EXPECT_EQ(iconOf(circle), iconOf({}));
    EXPECT_EQ(iconOf(createAnchorObject("Weg", "", "0x00000001@gone")), iconOf({}));
    circle->invalidate(UpdateAction::ALL_CHANGED);
}

TEST_F(Icons, TellTheUserDictionariesApart) {
    QtUserBookListView list({3, 7});
    list.show();
    EXPECT_EQ(list.getSelectedIcon(), QtUserBookListView::kNoIcon);
    // This square lies in the second row, that of dictionary 7. It is grabbed before the row
    // becomes the current one.
    EXPECT_EQ(list.viewport()->grab(QRect(8, 18, 16, 16)).toImage(),
              bookCreateIcon("userbk7", Qt::white).toImage());
    list.setCurrentRow(1);
    // The answer is the number given to the constructor, not the row: row 1 of {3, 7} gives 7.
    EXPECT_EQ(list.getSelectedIcon(), 7);
}

TEST_F(Icons, AnnounceAnOutlineByItsFirstHeading) {
    // A first heading closed by `:` or `;` inside `\S{...}` makes the button 42 wide. `.G12` is
    // not taken for `.G1`, and without a usable heading the width is 0, so nothing shows although
    // the height stays 25.
    const std::pair<const char*, int> widths[] = {
        {"\\S{A;.G1:x}", 42}, {"\\S{A;.G1;x}", 42}, {";.G12 ;.G1:", 0}, {";.G1", 0}, {"", 0}};
    // One button runs through all the cases, so the width from an earlier outline has to be taken
    // back by a later one that has no heading.
    DynamicAnchorButton button(nullptr, "outline");
    for (const auto& [markup, width] : widths) {
        button.setGliederungState(markup);
        EXPECT_EQ(button.size(), QSize(width, 25)) << markup;
    }
}

TEST_F(Icons, BitmapsReadAsQtReadsThem) {
    const std::pair<const char*, std::string> files[] = {
        {"bottom up, rows padded", bitmapFile(5, 3)},
        {"top down", bitmapFile(2, -2)},
        {"one pixel", bitmapFile(1, 1)},
        {"no pixels", bitmapFile(4, 0)},
        {"compressed", bitmapFile(4, 2, 24, 1)},
        {"indexed", bitmapFile(4, 2, 8)},
    };
    for (const auto& [what, bytes] : files) {
        const std::string path = support::sandboxPath("picture.bmp");
        support::writeFile(path, bytes);
        QImageReader qt(fromPath(path), "bmp");
        // Whatever Qt makes of the file is the expectation. Converting a null image gives a null
        // image, so files that Qt refuses can be compared in the same way.
        const QImage expected = qt.read().convertToFormat(QImage::Format_RGB32);
        const QImage read = readPicture(fromPath(path));
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), expected) << what;
        // Comparing images leaves out their resolution, so it is checked separately.
        EXPECT_EQ(read.dotsPerMeterX(), expected.dotsPerMeterX()) << what;
        EXPECT_EQ(read.dotsPerMeterY(), expected.dotsPerMeterY()) << what;
    }

    // Qt's reader leaves the rows that a short file lacks as they come; only the size can agree.
    const std::string path = support::sandboxPath("short.bmp");
    // A row of 7 pixels takes 24 bytes, so the whole file would have 54 + 6 * 24 = 198. The first
    // 80 hold the headers, one full row and 2 bytes of the next.
    support::writeFile(path, bitmapFile(7, 6).substr(0, 80));
    EXPECT_EQ(readPicture(fromPath(path)).size(),
              QImageReader(fromPath(path), "bmp").read().size());
}

TEST_F(Icons, ABuiltInPictureIsReadOnceAndStaysAsBuilt) {
    const QString path = ":/images/tree_books.bmp";
    QImage mine = readPicture(path);
    ASSERT_FALSE(mine.isNull());
    // A deep copy, which cannot change along with `mine`.
    const QImage built = mine.copy();
    makeBackgroundTransparent(mine);
    ASSERT_NE(mine, built);

    const QImage again = readPicture(path);
    EXPECT_EQ(again, built);
    // Equal addresses show that both calls share one set of pixels. `constBits` is needed here,
    // since `bits` would detach the image and give it pixels of its own.
    EXPECT_EQ(again.constBits(), readPicture(path).constBits());
    EXPECT_TRUE(readPicture(":/images/none.bmp").isNull());
}

TEST_F(Icons, OfTheDesktopKeepTheirShapeAndTakeTheTextsColourOnlyWhereItIsTheLighter) {
    // In the first palette the text is darker than the window and pictures must stay as built; in
    // the second it is lighter and they must take its colour.
    QPalette light;
    light.setColor(QPalette::Window, QColor(239, 239, 239));
    light.setColor(QPalette::WindowText, Qt::black);
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(49, 54, 59));
    dark.setColor(QPalette::WindowText, QColor(252, 252, 252));

    for (const char* name :
         {"find.png", "close.png", "more.png", "editcopy.png", "pdfexport.png"}) {
        SCOPED_TRACE(name);
        const QImage built = readPicture(QString(":/images/") + name);
        ASSERT_FALSE(built.isNull());
        EXPECT_EQ(desktopPicture(name, light), built);

        const QImage inked = desktopPicture(name, dark).convertToFormat(QImage::Format_ARGB32);
        const QImage shape = built.convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(inked.size(), shape.size());
        for (int y = 0; y < shape.height(); ++y) {
            for (int x = 0; x < shape.width(); ++x) {
                const QColor pixel = inked.pixelColor(x, y);
                // Converting between formats may round the alpha by one step.
                ASSERT_NEAR(pixel.alpha(), qAlpha(shape.pixel(x, y)), 1) << x << "," << y;
                // Faint pixels are left out, since little of their colour survives rounding. The
                // others must come close to the text's lightness of 252.
                if (pixel.alpha() > 64) {
                    ASSERT_GT(pixel.lightness(), 200) << x << "," << y;
                }
            }
        }
    }
}

TEST_F(Icons, HaveCaptionsCutToFit) {
    QPixmap pixmap(1, 1);
    // A painter needs a device to have font metrics; one pixel is enough, as nothing is drawn.
    const QPainter painter(&pixmap);
    const QString title = "Kleines Bilderlexikon";
    EXPECT_EQ(abbreviateText(painter, title, {0, 0, 900, 9}), title);
    // Even where nothing fits, the first letter and the dots remain.
    EXPECT_EQ(abbreviateText(painter, title, {0, 0, 1, 9}), "K...");

    // Measured with the painter's own font, so the result does not depend on which fonts are
    // installed.
    const int width = painter.fontMetrics().horizontalAdvance("Kleines...") + 2;
    EXPECT_EQ(abbreviateText(painter, title, {0, 0, width, 9}), "Kleines...");
}

}  // namespace
