// Which installed text files are rewritten, and with what.

#include <cstdlib>

#include "base/files/wholefile.h"
#include "base/messages/messageids.h"
#include "install/installer/installbooks.h"
#include "install/installer/placeholders.h"

namespace {

using Type = InstallCommand::CommandType;

constexpr int kDataFolderPlaceholder = 50;
constexpr int kSourcePlaceholder = 51;
constexpr int kSecondSourcePlaceholder = 52;

}  // namespace

void InstallBooks::correctPaths() const {
    const bool addsFullTextIndex =
        !description_.listsFullTextIndex &&
        options_->isCopyFileGroupToHarddisk(InstallOptions::kFullTextIndex);

    for (const InstallCommand& command : description_.commands) {
        if (command.type() == Type::CorrectPath) {
            correctPath(fullDestinationFileName(command.text()), [&](std::string_view text) {
                return withPlaceholderFilled(text, placeholderOf(command));
            });
        } else if (command.type() == Type::File && addsFullTextIndex &&
                   command.text().find(".LD") != std::string::npos) {
            correctPath(fullDestinationFileName(command.text()), withFullTextIndexLines);
        }
    }
}

Placeholder InstallBooks::placeholderOf(const InstallCommand& command) const {
    const int number = static_cast<int>(std::abs(std::int64_t{command.number()}));
    const bool isNegative = command.number() < 0;
    if (number == kDataFolderPlaceholder) return {number, fullDestinationFileName(), isNegative};
    if (number == kSourcePlaceholder || number == kSecondSourcePlaceholder)
        return {number, fullSourceFileName(), isNegative};
    if (options_->isCopyFileGroupToHarddiskByOption(number)) return {number, {}, false};

    const bool needsHardDisk =
        number == InstallOptions::kFullTextOption || number == InstallOptions::kThirdFullTextOption;
    return {number, fullSourceFileName(), isNegative || needsHardDisk};
}

void InstallBooks::correctPath(const std::string& path,
                               const std::function<std::string(std::string_view)>& correct) {
    const auto text = readWholeFile(path);
    if (!text || !replaceWholeFile(path, correct(*text)))
        message(msg::kFileNotOpened, UIMessageBox::Ok, path);
}
