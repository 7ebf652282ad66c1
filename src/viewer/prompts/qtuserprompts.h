#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

#include "base/hooks/userprompts.h"

/// Shows the lower tiers' messages and questions in Qt's message boxes. It may be installed before
/// there is an application object; until then it shows nothing.
class QtUserPrompts : public UserPrompts {
public:
    /// The parent of the question about the settings, and the way to the settings dialog, which is
    /// given the page to open. Both are forgotten when the window is destroyed.
    void setMainWindow(QWidget* window, std::function<void(int page)> showSettingsDialog);

    Answer showMessage(const std::string& text, const std::string& caption, Icon icon,
                       Buttons buttons) override;
    Answer showUtf8Message(const std::string& text, const std::string& caption, Icon icon,
                           Buttons buttons) override;
    void tellLater(const std::string& text, const std::string& caption, Icon icon) override;
    void tellUtf8Later(const std::string& text, const std::string& caption, Icon icon) override;
    void offerSettingsDialog(const std::string& question, const std::string& caption) override;

private:
    QPointer<QWidget> mainWindow_;
    std::function<void(int)> showSettingsDialog_;
};
