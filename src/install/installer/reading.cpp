// Finding and reading the install description, and where its names lead.

#include <algorithm>

#include "base/files/fullfilename.h"
#include "base/files/pathutils.h"
#include "base/files/safenames.h"
#include "base/files/wholefile.h"
#include "base/messages/messageids.h"
#include "base/strings/stdstringutils.h"
#include "base/util/ascii.h"
#include "base/util/latin1.h"
#include "bookdb/registry/lexdescription.h"
#include "config/network/identificationserver.h"
#include "install/installer/installbooks.h"
#include "install/installmessages.h"

namespace {

using Type = InstallCommand::CommandType;

constexpr char kMediumDataFolder[] = "DATA";

// Tried from first to last, so a description in the data folder wins over one beside it.
constexpr struct {
    const char* name;
    bool inDataFolder;
} kDescriptionPlaces[] = {{"KELVO.INF", true}, {"KELVO.INF", false}, {"KEL-VO.INF", false}};

constexpr int kNoHierarchyFile = 2115;
constexpr const char* kLineRefused =
    "Das Buch kann nicht installiert werden, weil seine Installationsdatei eine unzulässige "
    "Zeile enthält:\n"_l1;
constexpr std::size_t kLongestShownLine = 200;
constexpr const char* kIdTaken =
    "Das Buch kann nicht installiert werden, weil seine Nummer schon an dieses Buch vergeben "
    "ist:\n"_l1;

/// The installed book that has the id of an "L" line, unless the line installs it anew.
const C_LexDescription::Book* otherHolderOfId(const InstallCommand& registration) {
    const C_LexDescription* registry = C_LexDescription::current();
    const auto* book = registry ? registry->findBook(registration.number()) : nullptr;
    if (!book || book->isRemoved()) return nullptr;

    // Only the file names are compared, so the same book in another folder or in other letter case
    // does not count as a conflict.
    const bool isSameBook = ascii::equalsIgnoringCase(findFileBodyStart(book->descriptionPath),
                                                      findFileBodyStart(registration.text()));
    return isSameBook ? nullptr : book;
}

}  // namespace

// Brings the folder into the form that ends in a slash: "D:\" becomes "D:" and then "D:/". A
// single character such as "/" is left alone. False when nothing but blanks was given.
bool InstallBooks::setSourcePath(std::string_view path) {
    sourcePath_ = ascii::trimmed(path);
    if (sourcePath_.size() > 1 && sourcePath_.ends_with('\\')) sourcePath_.pop_back();
    if (sourcePath_.size() > 1 && !sourcePath_.ends_with('/')) sourcePath_ += '/';
    return !sourcePath_.empty();
}

// A null name stands for the source folder itself. Any other name is looked up in the DATA folder
// if liesInDataFolder is set, so the answer depends on where findDescription has found the
// description.
std::string InstallBooks::fullSourceFileName(TextRef name) const {
    if (name.isNull()) return getCorrectFileName(sourcePath_);
    return getFullFileName(sourcePath_, name, {},
                           description_.liesInDataFolder ? kMediumDataFolder : nullptr);
}

// A null name stands for the data folder. Installed names are in lower case, so "BOOK.LD" becomes
// "data/book.ld", or just "book.ld" for a network administrator.
std::string InstallBooks::fullDestinationFileName(TextRef name) {
    if (name.isNull()) return getFullAppFileName("data");
    const bool besideDataFolder = identifyServer.isNetworkAdmin() && hasFileExtension(name, "ld");
    return getFullAppFileName((besideDataFolder ? "" : "data/") + ascii::lowered(name));
}

void InstallBooks::initMemberVariables() {
    // Emptied before the options are built, because they are handed this object.
    description_ = {};
    options_.emplace(*this);
}

// A DifferentPath line sends the reading on to the description in the DATA folder. The second pass
// starts from an empty description, so nothing of the first is kept, and a further such line there
// is not followed, which rules out a loop.
bool InstallBooks::readInstallationInfo() {
    return readDescription(false) && (!description_.refersToDataFolder || readDescription(true));
}

bool InstallBooks::readDescription(bool onlyInDataFolder) {
    initMemberVariables();
    const auto text = findDescription(onlyInDataFolder);
    if (!text) {
        // Cancels only if the question is declined. In both cases the answer is false.
        if (!message(msg::kInstallDescriptionNotFound, UIMessageBox::YesNo, fullSourceFileName(),
                     getFullFileName(sourcePath_, kMediumDataFolder))) {
            cancel();
        }
        return false;
    }

    std::vector<std::string> lines;
    splitIntoFields(*text, "\n", lines);
    // Lines must be taken in order, since a Register line relies on flags set by File lines before
    // it. The first refused line ends the reading.
    if (std::ranges::all_of(lines, [this](const std::string& line) { return addCommand(line); }))
        return true;
    cancel();
    return false;
}

std::optional<std::string> InstallBooks::findDescription(bool onlyInDataFolder) {
    for (const auto& [name, inDataFolder] : kDescriptionPlaces) {
        if (onlyInDataFolder && !inDataFolder) continue;
        // Set before the name is built, because fullSourceFileName reads it. It keeps the value of
        // the place that succeeded, so the files named in the description are then sought in the
        // same folder.
        description_.liesInDataFolder = inDataFolder;
        if (auto text = readWholeFile(fullSourceFileName(name), kTextFileLimit)) return text;
    }
    description_.liesInDataFolder = false;
    return std::nullopt;
}

bool InstallBooks::addCommand(std::string_view line) {
    const InstallCommand command(line);
    if (!command.isAcceptable() || !staysOnMedium(command)) {
        showInstallError(kLineRefused +
                         std::string(ascii::trimmed(line.substr(0, kLongestShownLine))));
        return false;
    }

    switch (command.type()) {
        // These types are accepted but not recorded, and neither is DifferentPath, which only
        // leaves its flag.
        case Type::None:
        case Type::NetworkInstall: return true;
        case Type::DifferentPath: description_.refersToDataFolder = true; return true;
        case Type::StatusText:
            // The first status text serves as the title, and later ones are only recorded.
            if (description_.bookTitle.empty()) description_.bookTitle = command.text();
            break;
        case Type::File: handleExpectedFilesCheck(command.text()); break;
        case Type::Register:
            if (!mayRegister(command)) return false;
            break;
        default: break;
    }
    options_->addFileToGroup(command.number(), command.size());
    description_.commands.push_back(command);
    return true;
}

// Commands that copy nothing pass unchecked. The others are measured against the source folder,
// not against the DATA folder in it.
bool InstallBooks::staysOnMedium(const InstallCommand& command) const {
    return !command.copiesFile() ||
           resolvesInsideFolder(fullSourceFileName(command.text()), fullSourceFileName());
}

// The ".HIC" file has to be listed above the Register line, because the flag comes from the lines
// read so far.
bool InstallBooks::mayRegister(const InstallCommand& command) const {
    if (!description_.listsHierarchy) {
        showInstallError(kNoHierarchyFile);
        return false;
    }
    // The book list would keep the other book, and this one would be copied but never loaded.
    const auto* holder = otherHolderOfId(command);
    if (holder) showInstallError(kIdTaken + std::string(ascii::trimmed(holder->title)));
    return !holder;
}

// The extension may stand anywhere in the name and in any letter case. The full-text flag keeps
// correctPaths from adding index lines of its own.
void InstallBooks::handleExpectedFilesCheck(std::string_view name) {
    if (findCaseInsensitive(name, ".HIC") != name.npos) description_.listsHierarchy = true;
    if (findCaseInsensitive(name, ".FI") != name.npos) description_.listsFullTextIndex = true;
}

// The first match, or null. The pointer leads into the list of commands, so it is void once
// another command is added or the description is read again.
const InstallCommand* InstallBooks::findCommandWithType(Type type) const {
    const auto found = std::ranges::find(description_.commands, type, &InstallCommand::type);
    return found == description_.commands.end() ? nullptr : &*found;
}
