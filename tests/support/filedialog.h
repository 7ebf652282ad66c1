#pragma once

#include <QFileDialog>
#include <QLineEdit>

#include "support/guitest.h"

namespace support {

/// Types the path into the next dialog, which must ask for a file, and confirms it. `then` may
/// prepare for the dialog that follows.
inline void chooseNextFile(
    const std::string& path, std::function<void()> then = [] {}) {
    onNextDialog([path, then](QDialog& dialog) {
        ASSERT_TRUE(qobject_cast<QFileDialog*>(&dialog)) << dialog.windowTitle().toStdString();
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(path));
        then();
        dialog.accept();
    });
}

}  // namespace support
