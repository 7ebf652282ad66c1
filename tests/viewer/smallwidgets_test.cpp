/*
 * Checks small widgets by what can be seen of them: grabbed pixels, geometry and the codes a
 * message box returns. Buttons get plain pictures of one colour each, so a single pixel tells
 * which picture is shown. The steps of a button test build on each other, since states such as
 * down, checked and disabled stay set until changed.
 */
#include <QFrame>
#include <QLabel>
#include <QMessageBox>

#include "displayfixture.h"
#include "viewer/widgets/qtimagebutton.h"
#include "viewer/widgets/qtlabelwithicon.h"
#include "viewer/widgets/qtpixmapbutton.h"
#include "viewer/widgets/uimessagebox.h"

namespace {

using SmallWidgets = DisplayFixture;

QPixmap plain(QColor color) {
    QPixmap picture(8, 8);
    picture.fill(color);
    return picture;
}

QColor colorOf(QWidget& widget) {
    // The point lies inside the 8 by 8 pictures of `plain`, away from their edge.
    return widget.grab().toImage().pixelColor(2, 2);
}

TEST_F(SmallWidgets, APixmapButtonShowsTheSkinOfItsState) {
    QtPixmapButton button(nullptr, "print");
    button.move(300, 300);
    button.setCheckable(true);
    const auto shows = [&](char suffix) {
        const QImage skin(QString(":/images/print%1.bmp").arg(suffix));
        return button.grab().toImage().convertToFormat(QImage::Format_RGB32) ==
               skin.convertToFormat(QImage::Format_RGB32);
    };

    EXPECT_TRUE(shows('u'));
    button.setDown(true);
    EXPECT_TRUE(shows('f'));
    button.setChecked(true);
    EXPECT_TRUE(shows('c'));
    // The button is still down and checked, but without a `c` among the suffixes it shows the
    // pressed skin.
    button.useSuffix("uf");
    EXPECT_TRUE(shows('f'));
    button.useSuffix("ufcx");
    button.setEnabled(false);
    EXPECT_TRUE(shows('x'));

    button.setPixmap(plain(Qt::green));
    EXPECT_EQ(button.size(), QSize(8, 8));
    // The button is still disabled, so the green picture is drawn in grey.
    EXPECT_EQ(colorOf(button), QColor(182, 182, 182));
}

TEST_F(SmallWidgets, AnImageButtonFollowsTheMouseAndItsCheckState) {
    // Each list holds the pictures for mouse over, normal and pressed, in that order; the first
    // list is for the unchecked button, the second for the checked one.
    QtImageButton button({plain(Qt::cyan), plain(Qt::red), plain(Qt::green)},
                         {plain(Qt::gray), plain(Qt::blue), plain(Qt::black)}, nullptr);
    button.setCheckable(true);
    EXPECT_EQ(colorOf(button), Qt::red);
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_EQ(colorOf(button), Qt::green);
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(colorOf(button), Qt::blue);
    // Sent by hand, so the test does not depend on where the real mouse is.
    QEnterEvent enter({}, {}, {});
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(colorOf(button), Qt::gray);
    // Toggling from code leads to the normal picture of the new state, not to cyan, the one for
    // mouse over.
    button.slotToggle();
    EXPECT_EQ(colorOf(button), Qt::red);
}

TEST_F(SmallWidgets, ALabelWithIconLiesInItsFrame) {
    QWidget dialog;
    QFrame frame(&dialog);
    frame.setFrameStyle(QFrame::Box);
    frame.setGeometry(10, 20, 202, 32);
    QtLabelWithIcon label(&dialog);
    dialog.show();
    label.positionIntoFrame(&frame);

    // The icon is centred in height, 20 + (32 - 16) / 2 = 28, and starts 2 to the right of the
    // frame's edge. The title follows 2 after the icon, 12 + 16 + 2 = 30, and ends at 209, just
    // short of the frame's end at 212.
    EXPECT_EQ(dialog.findChild<QLabel*>("icon_")->geometry(), QRect(12, 28, 16, 16));
    EXPECT_EQ(dialog.findChild<QLabel*>("title_")->geometry(), QRect(30, 28, 179, 16));
}

TEST_F(SmallWidgets, AMessageBoxAnswersWithOurOwnCodes) {
    using enum UIMessageBox::ButtonOptions;
    // Yes and No have codes of their own, apart from those of OK and Cancel. A value outside the
    // enumeration answers like a lone OK button, even to Escape.
    const struct {
        UIMessageBox::ButtonOptions buttons;
        Qt::Key key;
        int code;
    } cases[] = {
        {Ok, Qt::Key_Return, 0},       {OkCancel, Qt::Key_Return, 0},
        {OkCancel, Qt::Key_Escape, 1}, {YesNo, Qt::Key_Return, 2},
        {YesNo, Qt::Key_Escape, 3},    {UIMessageBox::ButtonOptions(5), Qt::Key_Escape, 0},
    };
    for (const auto& c : cases) {
        support::onNextDialog([&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Tolvane");
            // The text comes in as Latin-1, where `\xFC` is ü, and its `<b>` must appear as
            // written instead of turning the text bold.
            EXPECT_EQ(static_cast<QMessageBox&>(dialog).text(), "<b>Tür");
            EXPECT_EQ(static_cast<QMessageBox&>(dialog).textFormat(), Qt::PlainText);
            QTest::keyClick(&dialog, c.key);
        });
        EXPECT_EQ(UIMessageBox::show("<b>T\xFCr", c.buttons, UIMessageBox::Warning), c.code);
    }
}

}  // namespace
