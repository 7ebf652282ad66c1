#pragma once

#include <string_view>

class QSplitter;
class QWidget;

/// The settings section that holds how the main window was left.
inline constexpr std::string_view kWindowSection = "gui";

/// A window that would be out of sight, as after a change of screens, is left to the desktop to
/// place.
void restoreWindowGeometry(QWidget& window);
void saveWindowGeometry(const QWidget& window);

/// Under the splitter's object name.
void restoreSplitter(QSplitter& splitter);
void saveSplitter(const QSplitter& splitter);
