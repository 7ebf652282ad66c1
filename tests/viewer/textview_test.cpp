/*
 * Sends a text view mouse, key and wheel events, then checks what a user would notice: the
 * selected text, scroll positions, and pixels of a known colour in a grabbed image. The first
 * group of tests covers the screen; the second prints to a PDF file and reads it back with
 * pdftotext and pdftoppm, which must be installed. Long texts are runs of numbered words, so that
 * a lost or repeated word shows up as a gap or a duplicate.
 */
#include <numeric>

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include "config/options/kelvooptions.h"
#include "displayfixture.h"
#include "viewer/util/qtext.h"

namespace {

// Drawn as a green area of `pictures.size`, so that counting green pixels tells how much of it is
// in view.
constexpr char kPicture[] = "\\S{;.Ibild.bmp;O}";

/// "w<first> ... " with a paragraph break now and then.
std::string numberedWords(int first, int count) {
    // The break depends on the word's number, not on its place in the run: w69, w139 and so on end
    // a paragraph. A break or a space follows each word, so runs can be joined directly.
    std::string text;
    for (int i = first; i < first + count; ++i) {
        text += "w" + std::to_string(i) + (i % 70 == 69 ? "\\\\" : " ");
    }
    return text;
}

class TextView : public TextViewFixture {
protected:
    /// Where the caret stands at a position. Changes the selection.
    QPoint pointAt(int position) {
        view.setSelection(position, position);
        const GUIRect caret = view.document()->getCaretRect(view.getCanvas());
        // The viewport's origin turns the caret's place in the text into the widget coordinates
        // that mouse events use.
        return {caret.left + view.viewport().origin().x,
                (caret.top + caret.bottom) / 2 + view.viewport().origin().y};
    }

    void turnWheel(int delta) {
        // The angle is in eighths of a degree, 120 for a usual notch, and a negative one scrolls
        // down. sendEvent() returns after the event is handled, so the new position can be read at
        // once.
        QWheelEvent event({}, {}, {}, {0, delta}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &event);
    }

    QImage look() { return view.grab().toImage(); }
    int visibleOfPicture() { return countPixels(look(), Qt::green); }
};

TEST_F(TextView, SelectsByMouseAndKeyboard) {
    show("eins zwei drei vier");
    // The points are all taken first, because pointAt() moves the selection and would spoil the
    // drag below.
    const QPoint from = pointAt(5);
    const QPoint to = pointAt(12);
    const QPoint inWord = pointAt(16);
    const int unselectedBlack = countPixels(look(), Qt::black);

    QTest::mousePress(&view, Qt::LeftButton, {}, from);
    QTest::mouseMove(&view, to);
    EXPECT_EQ(view.getSelectedText(), "zwei dr");
    QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
    EXPECT_GT(countPixels(look(), Qt::black), unselectedBlack + 500);

    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(view.getSelectedText(), "zwei dre");
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(view.getSelectedText(), "");

    QTest::mouseDClick(&view, Qt::LeftButton, {}, inWord);
    EXPECT_EQ(view.getSelectedText(), "vier");
}

TEST_F(TextView, ActivatesALinkByClickAndByReturn) {
    show("siehe \\S{Haustor;17} dort");
    // This also leaves the caret inside the link, where the Return in the next line needs it.
    // Return and click give one activation each.
    const QPoint onLink = pointAt(12);
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::mouseClick(&view, Qt::LeftButton, {}, onLink);
    EXPECT_EQ(activated.size(), 2u);

    view.setSelection(1, 1);
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(activated.size(), 2u);
}

TEST_F(TextView, PassesUnknownKeysOnAndShowsTheCaretOnlyWithTheFocus) {
    show("eins zwei");
    // A new event counts as accepted, so the view has to ignore it explicitly to pass.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Enter, {});
    view.keyPressEvent(&key);
    EXPECT_FALSE(key.isAccepted());

    view.setSelection(4, 4);
    view.clearFocus();
    const QImage without = look();
    view.setFocus();
    EXPECT_FALSE(look() == without);
    view.clearFocus();
    EXPECT_TRUE(look() == without);
}

TEST_F(TextView, RewrapsAndReachesTheLastLine) {
    show(numberedWords(0, 600) + kPicture);
    const int wholePicture = pictures.size.width() * pictures.size.height();
    const int rangeWhenWide = vertical.maximum();
    window.resize(400, 400);
    QApplication::processEvents();
    EXPECT_GT(vertical.maximum(), rangeWhenWide);

    turnWheel(-120);
    EXPECT_EQ(view.getVertScrollPos(), 48);
    const std::function<void()> waysDown[] = {
        [&] { vertical.setValue(vertical.maximum()); },
        [&] { QTest::keyClick(&view, Qt::Key_End); },
        [&] {
            for (int i = 0; i < 100; ++i)
                turnWheel(-120);
        },
        [&] {
            QTest::keyClick(&view, Qt::Key_Home);
            for (int i = 0; i < 20; ++i)
                QTest::keyClick(&view, Qt::Key_PageDown);
        },
    };
    for (const auto& goDown : waysDown) {
        // Starting from the top, with no green in view, keeps a way down from passing on the work
        // of the one before.
        view.scroll(GUIWindow::DirHome);
        EXPECT_EQ(visibleOfPicture(), 0);
        goDown();
        EXPECT_GT(visibleOfPicture(), wholePicture * 3 / 4) << &goDown - waysDown;
    }
}

TEST_F(TextView, MovesByWhatTheWheelTurned) {
    show(numberedWords(0, 3000));
    // A notch moves three lines of 16; a touch pad's small turns move as much in all.
    const struct {
        int delta;
        int times;
        int moved;
    } turns[] = {{-120, 1, 48}, {-15, 8, 48}, {-1, 120, 48}, {-5, 3, 6}, {120, 2, -96}};
    // 120 units make 48 pixels, so one unit is 0.4 of a pixel and fractions must be carried over:
    // three turns of 5 give 15 * 0.4 = 6. The downward rows add up to 150 pixels, which leaves the
    // last row room to go back 96.
    for (const auto& turn : turns) {
        const int before = view.getVertScrollPos();
        for (int i = 0; i < turn.times; ++i)
            turnWheel(turn.delta);
        EXPECT_EQ(view.getVertScrollPos() - before, turn.moved) << turn.delta;
    }
}

TEST_F(TextView, ReachesTheRightEdgeOfAnOverWidePicture) {
    pictures.size = {2000, 30};
    show(kPicture);
    horizontal.setValue(horizontal.maximum());
    const QImage image = look();
    EXPECT_GT(countPixels(image, Qt::green), 0);
    // A last column without green shows that the picture's right edge is in view and not cut off.
    EXPECT_EQ(countPixels(image.copy(image.width() - 1, 0, 1, image.height()), Qt::green), 0);
}

TEST_F(TextView, FollowsTheMarkerOptionsAndTheTextSize) {
    show("\\S{Verweis;17} @5wichtig@6");
    const auto isBlue = [](QColor pixel) { return pixel == QColor(0, 0, 128); };
    EXPECT_GT(countPixels(look(), isBlue), 0);
    EXPECT_GT(countPixels(look(), Qt::red), 0);
    const int smallHeight = view.neededDisplayRect().height();

    COptionsMarker& options = globalKelvoOptions()->markerOptions;
    options.SetLinksColored(false);
    options.SetImportantPartColored(false);
    options.SetImportantPartUnderlined(true);
    options.SetTextSize(36);
    options.WriteOptions();
    DisplaySetup::reloadStyles();
    view.reformat();

    EXPECT_EQ(countPixels(look(), isBlue), 0);
    EXPECT_EQ(countPixels(look(), Qt::red), 0);
    // Counted in the markup, position 20 is the "h" of "wichtig".
    EXPECT_TRUE(view.getOutputAttrs(20) & GUIStyle::kUnderline);
    EXPECT_GT(view.neededDisplayRect().height(), smallHeight + 15);
}

class Printing : public TextViewFixture {
protected:
    Printing() {
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
    }

    QString pdfText(const QString& mode) {
        QProcess reader;
        reader.start("pdftotext", {mode, path, "-"});
        EXPECT_TRUE(reader.waitForFinished());
        return QString::fromUtf8(reader.readAllStandardOutput());
    }

    std::vector<int> printedNumbers() {
        std::vector<int> numbers;
        for (const auto& match : QRegularExpression("w(\\d+)").globalMatch(pdfText("-raw"))) {
            numbers.push_back(match.captured(1).toInt());
        }
        // The raw text need not come in number order. Sorting keeps duplicates, so a word printed
        // twice fails the comparison just as a lost one does.
        std::ranges::sort(numbers);
        return numbers;
    }

    QString path = fromPath(support::sandboxPath("entry.pdf"));
    QPrinter printer{QPrinter::HighResolution};
};

TEST_F(Printing, PutsEveryWordOnceAtAReadableSize) {
    pictures.size = {100, 2000};
    const std::string tallRow = "\\tab \\tcn2\\tln1\\tau\\tcd\\tcd\\tcd \\tcc " +
                                numberedWords(1000, 500) + "\\tcc x \\tcc ";
    show(numberedWords(0, 505) + kPicture + ' ' + numberedWords(505, 495) + tallRow);
    const QImage before = view.grab().toImage();
    ASSERT_TRUE(view.printDocument(&printer, "\xA9 Verlag"));
    EXPECT_TRUE(view.grab().toImage() == before);

    std::vector<int> all(1500);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(printedNumbers(), all);

    const QString text = pdfText("-raw");
    // pdftotext ends each page with a form feed, so their count is the number of pages.
    const auto pages = text.count('\f');
    EXPECT_GT(pages, 4);
    EXPECT_EQ(text.count("© Verlag"), pages);
    EXPECT_TRUE(text.contains("Seite " + QString::number(pages)));

    const auto box =
        QRegularExpression(R"re(yMin="(.*?)".*?yMax="(.*?)">w0<)re").match(pdfText("-bbox"));
    EXPECT_NEAR(box.captured(2).toDouble() - box.captured(1).toDouble(), 15, 5) << "points";
}

TEST_F(Printing, FitsWhatIsWiderThanThePage) {
    pictures.size = {2000, 1000};
    show(std::string("w0 ") + kPicture);
    ASSERT_TRUE(view.printDocument(&printer));

    // At a tenth of an inch to the pixel, A4 has a body 63 pixels wide.
    QProcess renderer;
    renderer.start("pdftoppm", {"-r", "10", path});
    ASSERT_TRUE(renderer.waitForFinished());
    // Where the edge blends with white paper, a pixel counts if more than half of it is green.
    const auto isGreen = [](QColor pixel) { return pixel.green() > pixel.red() + 127; };
    // The picture is twice as wide as high, so it must shrink to 63 by 31.5 pixels, about 1984 in
    // all.
    EXPECT_NEAR(countPixels(QImage::fromData(renderer.readAllStandardOutput()), isGreen),
                63 * 63 / 2, 200);

    std::string cells;
    // The "w" before the digit lets printedNumbers() find the heading. A heading cut off or broken
    // before its digit would be missing from the result.
    for (int column = 0; column < 6; ++column)
        cells += "\\tcc Spaltenkopfw" + std::to_string(column) + ' ';
    show("\\tab \\tcn6\\tln1\\tau\\tcd\\tcd\\tcd\\tcd\\tcd\\tcd\\tcd " + cells + "\\tcc ");
    ASSERT_TRUE(view.printDocument(&printer));
    EXPECT_EQ(printedNumbers(), (std::vector{0, 1, 2, 3, 4, 5}));
}

TEST_F(Printing, TakesASelectionInEitherDirection) {
    show("w0 w1 w2 w3 w4");
    printer.setPrintRange(QPrinter::Selection);
    const struct {
        int start, end;
        // Positions 3 to 8 span "w1 w2", whichever end comes first; an empty selection prints the
        // whole text.
        std::vector<int> words;
    } cases[] = {{3, 8, {1, 2}}, {8, 3, {1, 2}}, {3, 3, {0, 1, 2, 3, 4}}};
    for (const auto& c : cases) {
        view.setSelection(c.start, c.end);
        ASSERT_TRUE(view.printDocument(&printer));
        EXPECT_EQ(printedNumbers(), c.words);
    }
}

TEST_F(Printing, FailsWithoutADocumentOrAFile) {
    EXPECT_FALSE(view.printDocument(&printer));
    show("Haus");
    // A folder in the file's place keeps the printer from opening its output.
    support::makeFolder(toPath(path));
    qInstallMessageHandler(nullptr);  // This time the painter is right to complain.
    EXPECT_FALSE(view.printDocument(&printer));
}

}  // namespace
