// Carrying out the commands of the install description.

#include <algorithm>

#include "base/files/fullfilename.h"
#include "base/messages/messageids.h"
#include "base/util/ascii.h"
#include "bookdb/registry/lexdescription.h"
#include "bookdb/update/install/stagedfiles.h"
#include "install/installer/installbooks.h"
#include "objects/access/dbadmininterface.h"

namespace {

using Type = InstallCommand::CommandType;

constexpr std::int64_t kBlockSize = 64 * 1024;

/// Waiting for all of a large file to reach the disk would freeze the page.
constexpr std::int64_t kBytesBetweenSyncs = 256 * kBlockSize;

/// What an earlier edition of a book may have left, and what would not fit the new one.
constexpr const char* kCompanionEndings[] = {
    "_upd.upd", "_upd.bof", "_upd.idx", "_upd.fi", "_upd.ki", ".lem", ".ico", ".mwc", ".ini"};

}  // namespace

bool InstallBooks::prepareInstall() {
    currentCommand_ = 0;
    totalCopied_ = 0;
    newFiles_ = std::make_unique<StagedFiles>();
    return !description_.commands.empty();
}

bool InstallBooks::continueInstall(int* percentage, bool* textsChanged) {
    const std::vector<InstallCommand>& commands = description_.commands;
    if (cancelled_ || currentCommand_ == commands.size()) return false;

    if (!transfer_) startCommand(commands[currentCommand_], *textsChanged);
    if (transfer_) copyFile(commands[currentCommand_]);
    if (cancelled_) return false;

    *percentage = percentageCopied();
    if (transfer_ || ++currentCommand_ < commands.size()) return true;
    finishCopying();
    return false;
}

void InstallBooks::startCommand(const InstallCommand& command, bool& textsChanged) {
    if (command.type() == Type::NewDisk) {
        insertNewDisk(command.text());
    } else if (command.type() == Type::StatusText) {
        statusText_ = command.text();
        textsChanged = true;
    } else if (command.copiesFile() &&
               options_->isCopyFileGroupToHarddiskByOption(command.number())) {
        handleFileCommand(command);
        textsChanged = true;
    }
}

void InstallBooks::insertNewDisk(const std::string& prompt) {
    UIMessageBeep::beep();
    const auto answer = UIMessageBox::show(prompt, UIMessageBox::OkCancel, UIMessageBox::Plain);
    if (answer == UIMessageBox::ResultCancel) cancel();
}

void InstallBooks::handleFileCommand(const InstallCommand& command) {
    // Looked up at each attempt: the right disk may spell the name in another case. A later disk
    // is checked here, as the first one was when the description was read.
    const auto openSource = [&] {
        sourceFileName_ = fullSourceFileName(command.text());
        return staysOnMedium(command) ? FileDescriptor::open(sourceFileName_) : FileDescriptor();
    };
    FileDescriptor source = openUntilCancelled(openSource, msg::kSourceFileNotOpened,
                                               fullSourceFileName(command.text()));

    destinationFileName_ = fullDestinationFileName(command.text());
    const auto openDestination = [&] {
        return command.type() == Type::AppendedFile ? newFiles_->reopen(destinationFileName_)
                                                    : newFiles_->create(destinationFileName_);
    };
    FileDescriptor destination =
        openUntilCancelled(openDestination, msg::kTargetFileNotCreated, destinationFileName_);
    if (cancelled_) return;

    if (command.text().find(".HIC") != std::string::npos)
        removeLemmatizerAndUpdateFiles(command.text());
    const std::int64_t end = destination.size();
    transfer_ = {std::move(source), std::move(destination), end};
}

FileDescriptor InstallBooks::openUntilCancelled(const std::function<FileDescriptor()>& open,
                                                int messageId, const std::string& path) {
    while (!cancelled_) {
        if (FileDescriptor file = open()) return file;
        if (!message(messageId, UIMessageBox::OkCancel, path)) cancel();
    }
    return {};
}

void InstallBooks::removeLemmatizerAndUpdateFiles(std::string_view hierarchyName) {
    const std::size_t dot = hierarchyName.find('.');
    const std::string base(dot == 0 ? hierarchyName : hierarchyName.substr(0, dot));
    for (const char* ending : kCompanionEndings)
        newFiles_->remove(getFullFileName(fullDestinationFileName(), base + ending));
}

/// Copies one block, and ends the transfer behind the last.
void InstallBooks::copyFile(const InstallCommand& command) {
    const bool isLimited = command.type() == Type::LimitedFile;
    std::string block(
        isLimited ? std::min(kBlockSize, command.size() - transfer_->writeOffset) : kBlockSize, 0);
    const auto count = transfer_->source.readUpTo(block.data(), block.size());
    if (!count) {
        message(msg::kSourceFileNotOpened, UIMessageBox::Ok, sourceFileName_);
        return cancel();
    }
    if (!writeBlock({block.data(), *count})) return cancel();

    const bool atEnd = *count == 0;
    const bool syncIsDue = atEnd || totalCopied_ % kBytesBetweenSyncs < std::int64_t(*count);
    if (syncIsDue && !transfer_->destination.sync()) {
        message(msg::kTargetFileNotCreated, UIMessageBox::Ok, destinationFileName_);
        return cancel();
    }
    if (atEnd) transfer_.reset();
}

bool InstallBooks::writeBlock(std::string_view block) {
    while (!transfer_->destination.writeAt(transfer_->writeOffset, block)) {
        if (!message(msg::kAskContinueWithoutSpace, UIMessageBox::OkCancel)) return false;
    }
    transfer_->writeOffset += std::ssize(block);
    totalCopied_ += std::ssize(block);
    return true;
}

void InstallBooks::finishCopying() {
    if (!correctPaths()) return cancel();
    std::string culprit = fullDestinationFileName();
    const auto registerBooks = [&] {
        culprit = fullDestinationFileName(C_LexDescription::CollectionFile());
        return std::ranges::all_of(description_.commands, [this](const InstallCommand& command) {
            return command.type() != Type::Register || addLexiconToAllLd(command);
        });
    };
    if (newFiles_->commit(registerBooks)) return;

    message(msg::kTargetFileNotCreated, UIMessageBox::Ok, culprit);
    cancel();
}

bool InstallBooks::addLexiconToAllLd(const InstallCommand& command) {
    return admin_.addBook(command.number(), ascii::lowered(command.text()));
}

int InstallBooks::percentageCopied() const {
    const std::int64_t total = options_->totalInstallFileSizes();
    const std::int64_t percentage = total > 0 ? totalCopied_ * 100 / total : 0;
    return static_cast<int>(std::clamp<std::int64_t>(percentage, 1, 99));
}

void InstallBooks::cleanupAfterCancel() {
    transfer_.reset();
    newFiles_.reset();
    message(msg::kInstallCancelled, UIMessageBox::Ok);
}
