#pragma once

#include "base/hooks/upcall.h"

class QWidget;

/// What the pages for installing, updating and removing books need of the main window.
class InstallHost : public Upcall<InstallHost> {
public:
    /// The parent of the pages.
    virtual QWidget* mainWindow() { return nullptr; }

    /// The files of books are about to change, so nothing of them may stay on display. May come
    /// several times for one command.
    virtual void releaseBooks() {}

    /// A book that has sounds was copied, so the user should choose a player for them.
    virtual void offerSoundSettings() {}
};
