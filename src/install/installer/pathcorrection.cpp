// Which installed text files are rewritten, and with what.

#include <cstdlib>

#include "base/files/wholefile.h"
#include "base/messages/messageids.h"
#include "bookdb/update/install/stagedfiles.h"
#include "install/installer/installbooks.h"
#include "install/installer/placeholders.h"

namespace {

using Type = InstallCommand::CommandType;

constexpr int kDataFolderPlaceholder = 50;
constexpr int kSourcePlaceholder = 51;
constexpr int kSecondSourcePlaceholder = 52;

}  // namespace

// Goes through the commands in their order and stops at the first file that correctPath gives up
// on. A CorrectPath command stands for one placeholder number, so a file is read and rewritten
// once for each such command that names it.
bool InstallBooks::correctPaths() const {
    // Lines for a full-text index are added only when the description lists no ".FI" file itself
    // and that group goes to the hard disk.
    const bool addsFullTextIndex =
        !description_.listsFullTextIndex &&
        options_->isCopyFileGroupToHarddisk(InstallOptions::kFullTextIndex);

    for (const InstallCommand& command : description_.commands) {
        if (command.type() == Type::CorrectPath) {
            const auto fill = [&](std::string_view text) {
                return withPlaceholderFilled(text, placeholderOf(command));
            };
            if (!correctPath(fullDestinationFileName(command.text()), fill)) return false;
        } else if (command.type() == Type::File && addsFullTextIndex &&
                   command.text().find(".LD") != std::string::npos) {
            if (!correctPath(fullDestinationFileName(command.text()), withFullTextIndexLines))
                return false;
        }
    }
    return true;
}

Placeholder InstallBooks::placeholderOf(const InstallCommand& command) const {
    // Widened to 64 bits first, because the smallest int has no positive counterpart in an int. A
    // number of -51 gives 51 with isNegative set, which drops the lines with "%51" instead of
    // filling them.
    const int number = static_cast<int>(std::abs(std::int64_t{command.number()}));
    const bool isNegative = command.number() < 0;
    if (number == kDataFolderPlaceholder) return {number, fullDestinationFileName(), isNegative};
    if (number == kSourcePlaceholder || number == kSecondSourcePlaceholder)
        return {number, fullSourceFileName(), isNegative};
    // The files lie in the data folder, so the mark is replaced by nothing and the name stays
    // relative. The sign plays no part here.
    if (options_->isCopyFileGroupToHarddiskByOption(number)) return {number, {}, false};

    const bool needsHardDisk =
        number == InstallOptions::kFullTextOption || number == InstallOptions::kThirdFullTextOption;
    return {number, fullSourceFileName(), isNegative || needsHardDisk};
}

bool InstallBooks::correctPath(const std::string& path,
                               const std::function<std::string(std::string_view)>& correct) const {
    // A file of this installation is corrected beside its place, and must be. Any other one is
    // corrected where it is, if it can be.
    if (!newFiles_->holds(path)) {
        // A failure here is shown but still answers true, so it does not stop correctPaths.
        const auto text = readWholeFile(path, kTextFileLimit);
        if (!text || !replaceWholeFile(path, correct(*text)))
            message(msg::kFileNotOpened, UIMessageBox::Ok, path);
        return true;
    }
    const FileDescriptor file = newFiles_->reopen(path);
    const auto text = file.readToEnd(kTextFileLimit);
    const std::string fitted = text ? correct(*text) : std::string();
    // Emptied before writing, so that a shorter text leaves no tail of the old one. The text must
    // therefore be read completely before this.
    if (text && file.resize(0) && file.writeAt(0, fitted) && file.sync()) return true;
    message(msg::kFileNotOpened, UIMessageBox::Ok, path);
    return false;
}
