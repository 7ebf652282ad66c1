#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "objects/core/objectptr.h"

class DisplaySetup;
class FileLock;
class KelvoWidget;
class KeyPlaceShortcuts;
class MenuKey;
class QTranslator;
class QuitSignals;
class QtUserPrompts;

/// One run of Tolvane: making it is the start-up, destroying it the shutdown, which saves all that
/// the next run needs. A process that calls `exit` while the window is open saves the same. There
/// is one at a time, and the application object must outlive it.
class Program {
public:
    /// Opens the data directory that the settings name and shows the main window. Null, after the
    /// user has been told why, when the directory is of no use.
    static std::unique_ptr<Program> start(QtUserPrompts& prompts);

    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    KelvoWidget& window() { return *window_; }

private:
    Program();

    void installTranslators();
    /// `readyForWindows` runs before the administrator is asked to identify.
    bool openLibrary(const std::function<void()>& readyForWindows);
    void showWindow(QtUserPrompts& prompts);
    void save();
    /// What the program keeps, when the process ends with a window open.
    static void saveAtExit();

    /// Keeps a second copy from the same personal data; let go of last.
    std::unique_ptr<FileLock> lock_;
    /// Outlives the window, so that a signal during the shutdown does not cut it short.
    std::unique_ptr<QuitSignals> quitSignals_;
    std::vector<std::unique_ptr<QTranslator>> translators_;
    std::unique_ptr<MenuKey> menuKey_;
    std::unique_ptr<KeyPlaceShortcuts> keyPlaceShortcuts_;
    ObjectPtr root_;
    std::unique_ptr<DisplaySetup> display_;
    std::unique_ptr<KelvoWidget> window_;
};
