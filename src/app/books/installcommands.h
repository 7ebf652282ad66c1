#pragma once

#include <optional>

#include <QObject>

#include "install/installhost.h"
#include "objects/access/dbadmininterface.h"

class KelvoWidget;

/// The commands that install, update and remove books, and the offer to install the first one.
class InstallCommands : public QObject, public InstallHost {
    Q_OBJECT

public:
    explicit InstallCommands(KelvoWidget& window);

    QWidget* mainWindow() override;
    void releaseBooks() override;
    void offerSoundSettings() override { offersSoundSettings_ = true; }

private:
    void run(void (*showPages)());
    void offerInstallation();
    void showBooksAgain(const DBAdminInterface::BookObjects& before);

    KelvoWidget& window_;
    /// Set while the window has let go of the books.
    std::optional<DBAdminInterface::BookObjects> releasedBooks_;
    bool offersSoundSettings_ = false;
};
