#include "install/installer/installoptions.h"

#include "install/dialogs/installoptionsdialog.h"
#include "install/installhost.h"

int InstallOptions::showModalUIDialog() {
    return InstallOptionsDialog(InstallHost::current().mainWindow()).execWithInit(this);
}

InstallOptions::FileGroups InstallOptions::optionToFileGroup(int option) {
    switch (option) {
        case kPictureOption:
        case kPictureNameOption: return kPictures;
        case kMediaOption:
        case kMediaNameOption: return kMedia;
        case kFullTextOption:
        case kSecondFullTextOption:
        case kThirdFullTextOption:
        case kFourthFullTextOption: return kFullTextIndex;
        default: return kMainFiles;
    }
}

void InstallOptions::addFileToGroup(int option, std::int64_t size) {
    groups_[optionToFileGroup(option)].size += size;
}

std::int64_t InstallOptions::totalInstallFileSizes() const {
    std::int64_t total = 0;
    for (const Group& group : groups_)
        total += group.chosen ? group.size : 0;
    return total;
}

bool InstallOptions::isCopyFileGroupToHarddiskByOption(int option) const {
    return isCopyFileGroupToHarddisk(optionToFileGroup(option));
}

void InstallOptions::setCopyFileGroupToHarddisk(FileGroups group, bool copy) {
    if (group != kMainFiles) groups_[group].chosen = copy;
}
