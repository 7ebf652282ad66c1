#pragma once

/// The local clock and the event loop, for code that knows no toolkit.
class SysIndependantTimer {
public:
    SysIndependantTimer() = delete;

    /// Milliseconds since local midnight.
    static int getTickCount();
    static bool ticksInMicroseconds() { return ticksInMicrosecondsAvailable; }

    /// Returns at once: the only thread is the one that draws the windows.
    static void sleep(int /*milliseconds*/) {}

    /// Handles the pending events, if there is an application object.
    static void yieldControl();

    static void getCurrentDate(int& day, int& month, int& year);
    static void getCurrentTime(int& second, int& minute, int& hour);

private:
    static constexpr bool ticksInMicrosecondsAvailable = false;
};
