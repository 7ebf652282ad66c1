#include "install/installer/installcommand.h"

#include <cstdlib>

#include "base/files/safenames.h"
#include "base/strings/stdstringutils.h"
#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "bookdb/registry/bookids.h"

namespace {

using enum InstallCommand::CommandType;

/// Keeps the sum of all sizes within 64 bits.
constexpr std::int64_t kLargestFile = std::int64_t{1} << 40;

/// `takeInt` for 64 bits; 0 without a number.
std::int64_t takeSize(std::string_view& text) {
    const std::string terminated(text);
    char* end = nullptr;
    const std::int64_t size = std::strtoll(terminated.c_str(), &end, kDetectBase);
    text.remove_prefix(end - terminated.c_str());
    return size;
}

std::string_view nameIn(std::string_view argument) {
    const std::size_t semicolon = argument.find(';');
    return semicolon == argument.npos ? std::string_view() : argument.substr(semicolon + 1);
}

}  // namespace

bool InstallCommand::copiesFile() const {
    return type_ == File || type_ == LimitedFile || type_ == AppendedFile;
}

bool InstallCommand::isAcceptable() const {
    if (type_ == Register && number_ <= bookid::kLastReserved) return false;
    const bool namesFile = copiesFile() || type_ == CorrectPath || type_ == Register;
    return size_ >= 0 && size_ <= kLargestFile && (!namesFile || staysInsideFolder(text_));
}

void InstallCommand::initWithInfoString(std::string_view line) {
    if (line.empty()) return;
    const auto type = static_cast<CommandType>(line.front());
    const std::string_view argument = line.substr(1);
    switch (type) {
        case File:
        case LimitedFile:
        case AppendedFile:
        case Size: return fileCommand(argument, type);
        case CorrectPath: return correctPathCommand(argument);
        case Register: return allLDCommand(argument);
        case Jump: return jumpCommand(argument);
        case NetworkInstall:
        case DifferentPath: return generalCommand({}, type);
        case StatusText:
        case NewDisk:
        case FinishMessage:
        case Version:
        case Remark: return generalCommand(argument, type);
        default: return;
    }
}

void InstallCommand::generalCommand(std::string_view text, CommandType type) {
    text_ = ascii::trimmed(text);
    type_ = type;
}

void InstallCommand::fileCommand(std::string_view argument, CommandType type) {
    generalCommand(nameIn(argument), type);
    size_ = takeSize(argument);
    number_ = leadingInt(argument, kDetectBase);
}

void InstallCommand::correctPathCommand(std::string_view argument) {
    generalCommand(nameIn(argument), CorrectPath);
    number_ = leadingInt(argument, kDetectBase);
}

void InstallCommand::jumpCommand(std::string_view argument) {
    generalCommand({}, Jump);
    number_ = leadingInt(argument, kDetectBase);
}

void InstallCommand::allLDCommand(std::string_view argument) {
    const auto id = takeInt(argument, kDetectBase);
    const std::string_view rest = id ? ascii::trimmedLeft(argument) : std::string_view();
    generalCommand(rest.substr(0, rest.find_first_of(whiteSpace)), Register);
    number_ = id.value_or(0);
}
