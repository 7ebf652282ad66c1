/*
 * Checks that yieldControl() returns without an application object and, once one exists, delivers
 * a call already queued to it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "config/system/sysindependanttimer.h"

namespace {

TEST(Timer, YieldsToPendingEventsWhenThereIsAnApplication) {
    SysIndependantTimer::yieldControl();

    int argc = 1;
    char name[] = "config_test";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    bool handled = false;
    // Queued, so the lambda waits for event processing; a direct call would set the flag at once.
    QMetaObject::invokeMethod(
        &application, [&] { handled = true; }, Qt::QueuedConnection);

    SysIndependantTimer::yieldControl();
    EXPECT_TRUE(handled);
}

}  // namespace
