#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <map>

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/messages/appstrings.h"
#include "base/util/latin1.h"
#include "config/settings/profile.h"
#include "protocol/userdatatest.h"
#include "support/configuration.h"
#include "support/dialogscript.h"
#include "support/locations.h"
#include "viewer/util/qtext.h"

/// Contents by relative path.
using FolderContents = std::map<std::string, std::string>;

inline FolderContents contentsOf(const std::string& folder) {
    FolderContents files;
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
        if (file.is_regular_file())
            files[file.path().lexically_relative(folder)] = support::readFile(file.path());
    }
    return files;
}

/// The names of the files that are in only one of the two, or differ.
inline std::vector<std::string> differences(FolderContents before, const FolderContents& after) {
    for (const auto& file : after) {
        const auto [found, isNew] = before.insert(file);
        if (!isNew && found->second == file.second) before.erase(found);
    }
    std::vector<std::string> names;
    for (const auto& file : before)
        names.push_back(file.first);
    return names;
}

/// A web browser that only notes the address it is started with.
class NotingBrowser {
public:
    NotingBrowser() {
        const std::string program = support::sandboxPath("browser");
        support::writeFile(program, "#!/bin/sh\nprintf %s \"$1\" >'" + pipe_ + "'\n");
        chmod(program.c_str(), S_IRWXU);
        mkfifo(pipe_.c_str(), S_IRWXU);
        writeProfileString("browser", "application", program);
    }

    /// Waits for the next start.
    std::string address() const { return support::readFile(pipe_); }

private:
    const std::string pipe_ = support::sandboxPath("addresses");
};

/// The running engine on the sample library, and a user who follows a script.
class InstallTest : public UserDataTest {
protected:
    static std::string dataPath(const std::string& name = {}) {
        return support::sandboxPath("app/data/" + name);
    }

    static QString labelText(QDialog& page, const char* name) {
        return page.findChild<QLabel*>(name)->text();
    }

    static bool isEnabled(QDialog& page, const QString& label) {
        for (const QPushButton* button : page.findChildren<QPushButton*>()) {
            if (button->text().remove('&') == label) return button->isEnabled();
        }
        throw std::runtime_error("no button " + label.toStdString());
    }

    /// Presses the button, and gives up the file dialog that it opens.
    void expectCancelledBrowsingToKeepThePath(QDialog& page, const char* button) {
        auto* field = page.findChild<QLineEdit*>();
        for (const char* typed : {"", "/media/cdrom"}) {
            field->setText(typed);
            user.on("", [](QDialog& dialog) {
                EXPECT_TRUE(qobject_cast<QFileDialog*>(&dialog));
                dialog.reject();
            });
            support::press(page, button);
            EXPECT_EQ(field->text(), typed);
        }
    }

    support::GuiApplication application;
    support::DialogScript user;
};
