#pragma once

#include <array>
#include <cstdint>

#include "install/dialoglogic.h"

class InstallBooks;

/// The groups of a book's files: how large they are, and which of them the user wants copied.
class InstallOptions final : public InstallDialogLogic {
public:
    enum FileGroups { kMainFiles, kPictures, kMedia, kFullTextIndex };

    /// The option numbers of an install description. Any other stands for the main files.
    enum InstallInfoConstants {
        kFullTextOption = 4,
        kMediaOption = 6,
        kPictureOption = 7,
        kPictureNameOption = 8,
        kMediaNameOption = 9,
        kSecondFullTextOption = 11,
        kThirdFullTextOption = 14,
        kFourthFullTextOption = 15,
    };

    explicit InstallOptions(const InstallBooks& installer) : installer_(installer) {}

    int showModalUIDialog() override;

    const InstallBooks& bookInfos() const { return installer_; }

    static FileGroups optionToFileGroup(int option);
    void addFileToGroup(int option, std::int64_t size);

    std::int64_t totalGroupFileSizes(FileGroups group) const { return groups_[group].size; }
    bool areGroupFilesPresent(FileGroups group) const { return groups_[group].size > 0; }
    /// Of the groups that are to be copied.
    std::int64_t totalInstallFileSizes() const;

    bool isCopyFileGroupToHarddisk(FileGroups group) const { return groups_[group].chosen; }
    bool isCopyFileGroupToHarddiskByOption(int option) const;
    /// The main files stay chosen.
    void setCopyFileGroupToHarddisk(FileGroups group, bool copy);

private:
    struct Group {
        std::int64_t size = 0;
        bool chosen = true;
    };

    const InstallBooks& installer_;
    std::array<Group, kFullTextIndex + 1> groups_;
};
