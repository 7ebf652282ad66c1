/*
 * Declares the options page, which works directly on an InstallOptions object, so a ticked box
 * takes effect there at once and not only when the page is accepted.
 */
#pragma once

#include "install/dialogs/pagedialog.h"
#include "install/installer/installoptions.h"

class QCheckBox;

/// The page on which the user chooses the groups of files to copy.
class InstallOptionsDialog : public PageDialog {
public:
    explicit InstallOptionsDialog(QWidget* parent);

    int execWithInit(InstallOptions* options);

private:
    QLayout* makeButtons();
    void setAndShowOptionalFilesButton(QCheckBox* box, InstallOptions::FileGroups group);
    void fileGroupOptionChanged(bool checked, InstallOptions::FileGroups group);
    void displayMemorySituation();
    void leave(DialogLogic::ResultMode mode);

    // Borrowed, and null until execWithInit(); the slots use it without a check.
    InstallOptions* options_ = nullptr;
    QLabel* bookName_;
    QLabel* srcPath_;
    QLabel* targetPath_;
    QCheckBox* fullTextIndex_;
    QCheckBox* soundFiles_;
    QCheckBox* pictureFiles_;
    QLabel* spaceRequired_;
    // Set by makeButtons() while the constructor runs.
    QPushButton* okButton_ = nullptr;
};
