/*
 * Shows tooltips for a fixed trigger rectangle and looks for the tip among the application's
 * top-level widgets, since the calls that show one return nothing that the tests use. Delays, the
 * events that close a tip, its owning window and its size limits are checked on the live widget;
 * the choice of a place on the screen is checked by calculation alone.
 */
#include "displayfixture.h"
#include "objects/core/objectptr.h"
#include "viewer/tooltips/utftooltip.h"

namespace {

class Tooltips : public DisplayFixture {
protected:
    // Without the delay a tip is up when the call returns, so these tests need not run the event
    // loop.
    Tooltips() { atOnce.delayed = false; }

    static QWidget* shownTip() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == "toolTipTip" && widget->isVisible()) return widget;
        }
        return nullptr;
    }

    UTFTooltipStyle atOnce;
    QRect trigger{100, 100, 50, 20};
    QWidget widget;
};

TEST_F(Tooltips, ComeAfterTheirDelayAndGoByThemselves) {
    UTFTooltipStyle style;
    style.wakeUpDelay = 1;
    style.autoHide = true;
    style.autoHideDelay = 200;
    UTFTooltip::utfTooltip("Ein Text, der niemals gezeigt wird", trigger, &style);
    // The second call replaces the tip still waiting; the size checked below is that of "Haus".
    UTFTooltip::utfTooltip("Haus", trigger, &style);
    EXPECT_FALSE(shownTip());

    // The delay can only run out while events are processed; waiting for more of them avoids a
    // busy loop.
    while (!shownTip())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(shownTip()->size(), style.getSizeHint("Haus"));
    EXPECT_TRUE(QTest::qWaitFor([] { return !shownTip(); }));

    UTFTooltip::titleTooltip({}, &atOnce);
    EXPECT_FALSE(shownTip());
}

TEST_F(Tooltips, GoAtInputButNotWhileTheMouseStaysOnTheirTrigger) {
    // Each call puts up a fresh tip, so one event's outcome does not affect the next.
    const auto survives = [&](QEvent&& event) {
        UTFTooltip::utfTooltip("Haus", trigger, &atOnce);
        QApplication::sendEvent(&widget, &event);
        return shownTip() != nullptr;
    };
    const auto survivesMove = [&](QPoint to) {
        return survives(QMouseEvent(QEvent::MouseMove, to, to, Qt::NoButton, {}, {}));
    };

    EXPECT_TRUE(survivesMove(trigger.center()));
    EXPECT_FALSE(survivesMove({10, 10}));
    EXPECT_FALSE(survives(QKeyEvent(QEvent::KeyPress, Qt::Key_A, {})));
    EXPECT_TRUE(survives(QFocusEvent(QEvent::FocusOut, Qt::PopupFocusReason)));
    EXPECT_FALSE(survives(QFocusEvent(QEvent::FocusOut, Qt::TabFocusReason)));
}

TEST_F(Tooltips, BelongToTheWindowUnderTheMouse) {
    QWidget other;
    for (QWidget* window : {&widget, &other}) {
        // Asking for the id creates the native window; without it windowHandle() would be null.
        window->winId();
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, {}, {});
        QApplication::sendEvent(window, &move);
        UTFTooltip::utfTooltip("Haus", trigger, &atOnce);
        ASSERT_TRUE(shownTip());
        EXPECT_EQ(shownTip()->windowHandle()->transientParent(), window->windowHandle());
    }
}

TEST_F(Tooltips, CutALongTextToTheirLimits) {
    atOnce.singleLine = false;
    atOnce.maxWidth = 300;
    atOnce.maxHeight = 80;
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "ein @2langer@0 Text ";
    UTFTooltip::utfTooltip(text, trigger, &atOnce);

    ASSERT_TRUE(shownTip());
    // The limits apply to the content: a border of 4 pixels in all makes 304 and 84 of 300 and 80.
    EXPECT_THAT(shownTip()->width(), testing::AllOf(testing::Gt(250), testing::Le(304)));
    EXPECT_EQ(shownTip()->height(), 84);
    const QImage image = shownTip()->grab().toImage();
    EXPECT_EQ(countPixels(image.copy(1, 82, 200, 1), Qt::white), 200) << "the margin stays free";
    // The area has 200 * 20 = 4000 pixels, so more than 200 of them must be text.
    EXPECT_LT(countPixels(image.copy(1, 50, 200, 20), Qt::white), 3800) << "the box is used";
    support::screenshot(*shownTip(), "tooltip");
}

TEST(TooltipStyle, FindsAPlaceOnTheScreen) {
    const QRect screen(0, 0, 800, 600);
    UTFTooltipStyle style;
    EXPECT_EQ(style.getPosition({100, 100, 51, 20}, {300, 80}, screen), QRect(96, 96, 300, 80));

    style.placeBeside = true;
    // The tip keeps 10 pixels off the trigger: below, the last row 119 gives 129; above, 550 - 80
    // - 10 gives 460. Its left edge starts at the trigger's middle, 125, unless the screen's edge
    // pushes it back, as from 519 to 499.
    const std::pair<QRect, QPoint> cases[] = {
        {{100, 100, 51, 20}, {125, 129}},   // below
        {{100, 550, 51, 20}, {125, 460}},   // above
        {{100, 20, 51, 560}, {160, 519}},   // to the right, at the bottom
        {{700, 100, 51, 20}, {390, 129}},   // to the left
        {{250, 100, 540, 20}, {499, 129}},  // against the right edge
    };
    for (const auto& [trigger, corner] : cases) {
        EXPECT_EQ(style.getPosition(trigger, {300, 80}, screen), QRect(corner, QSize(300, 80)))
            << corner.x();
    }
}

}  // namespace
