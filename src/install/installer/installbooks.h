#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/files/filedescriptor.h"
#include "base/strings/textref.h"
#include "install/dialoglogic.h"
#include "install/installer/installcommand.h"
#include "install/installer/installoptions.h"
#include "viewer/widgets/uimessagebox.h"

class DBAdminInterface;
class StagedFiles;
struct Placeholder;

/// Leads the user through the installation of one book, and is itself the logic of the copy page.
///
/// Files are copied beside their places and take them only when all have arrived, so an
/// installation that fails or is cancelled leaves the installed books as they were.
class InstallBooks final : public InstallDialogLogic {
public:
    /// With `sourcePathGiven` the folder that was used last is taken without asking. The first and
    /// the third argument have no effect.
    InstallBooks(bool networkInstall, bool sourcePathGiven, int programVersion,
                 DBAdminInterface& admin);
    ~InstallBooks();

    // ---- The pages (installbooks.cpp)

    /// Runs the whole installation, once. True when it was *cancelled* or has failed.
    bool installNow();

    void cancel() { cancelled_ = true; }
    bool canceled() const { return cancelled_; }

    int showModalUIDialog() override;

    // ---- The medium and its description (reading.cpp)

    /// False for an empty path.
    bool setSourcePath(std::string_view path);

    /// False, after telling the user, when there is no description or it is refused. The
    /// installation is cancelled then, unless the user wants to name another folder.
    bool readInstallationInfo();

    /// Without a name, the medium's folder and the data folder.
    std::string fullSourceFileName(TextRef name = {}) const;
    static std::string fullDestinationFileName(TextRef name = {});

    const std::string& getBookTitle() const { return description_.bookTitle; }
    InstallOptions& installOptions() { return *options_; }

    // ---- Copying (copying.cpp)

    /// False when the description has no commands.
    bool prepareInstall();

    /// Carries out one command, or copies one block of a file. True while there is more to do; the
    /// last step puts the files in place and registers the book. Sets `textsChanged`, or leaves it.
    bool continueInstall(int* percentage, bool* textsChanged);

    const std::string& getStatusText() const { return statusText_; }
    const std::string& getSourceFileName() const { return sourceFileName_; }
    const std::string& getDestinationFileName() const { return destinationFileName_; }

private:
    enum Direction { kBackward = -1, kForward = 1 };

    struct Description {
        std::vector<InstallCommand> commands;
        std::string bookTitle;
        bool liesInDataFolder = false;
        bool listsHierarchy = false;
        bool listsFullTextIndex = false;
        bool refersToDataFolder = false;
    };

    /// The file that is being copied.
    struct Transfer {
        FileDescriptor source;
        FileDescriptor destination;
        std::int64_t writeOffset = 0;
    };

    // Each step gets the direction in which the user came, and answers that in which to go on.
    Direction showInstallDialog(DialogLogic& page);
    Direction setSourcePathStep(Direction);
    Direction readInstallInfoStep(Direction);
    Direction showLicenceStep(Direction);
    Direction showInstallOptionsStep(Direction);
    Direction installBookStep(Direction);
    Direction showFinishMessageStep(Direction);

    /// Shows an error that names one or two paths. False for "Nein" and "Abbrechen".
    static bool message(int messageId, UIMessageBox::ButtonOptions buttons, TextRef path = {},
                        TextRef secondPath = {});

    void initMemberVariables();
    std::optional<std::string> findDescription(bool onlyInDataFolder);
    bool readDescription(bool onlyInDataFolder);
    bool addCommand(std::string_view line);
    bool mayRegister(const InstallCommand& command) const;
    /// False for a file on the medium that is a link to a place off the medium.
    bool staysOnMedium(const InstallCommand& command) const;
    void handleExpectedFilesCheck(std::string_view name);
    const InstallCommand* findCommandWithType(InstallCommand::CommandType type) const;

    void startCommand(const InstallCommand& command, bool& textsChanged);
    void insertNewDisk(const std::string& prompt);
    void handleFileCommand(const InstallCommand& command);
    FileDescriptor openUntilCancelled(const std::function<FileDescriptor()>& open, int messageId,
                                      const std::string& path);
    void removeLemmatizerAndUpdateFiles(std::string_view hierarchyName);
    void copyFile(const InstallCommand& command);
    bool writeBlock(std::string_view block);
    void finishCopying();
    bool addLexiconToAllLd(const InstallCommand& command);
    int percentageCopied() const;
    void cleanupAfterCancel();

    // ---- Fitting the installed text files to their place (pathcorrection.cpp)

    /// Before the files take their places, so that a book is never registered with a wrong path.
    /// False, after telling the user, when a file of this installation cannot be corrected.
    bool correctPaths() const;
    Placeholder placeholderOf(const InstallCommand& command) const;
    bool correctPath(const std::string& path,
                     const std::function<std::string(std::string_view)>& correct) const;

    DBAdminInterface& admin_;
    bool sourcePathGiven_;
    bool cancelled_ = false;

    std::string sourcePath_;
    Description description_;
    std::optional<InstallOptions> options_;

    std::size_t currentCommand_ = 0;
    std::unique_ptr<StagedFiles> newFiles_;
    std::optional<Transfer> transfer_;
    std::int64_t totalCopied_ = 0;
    std::string statusText_;
    std::string sourceFileName_;
    std::string destinationFileName_;
};
