#include "install/installer/installshowlicense.h"

#include "base/files/wholefile.h"
#include "install/dialogs/installlicensedialog.h"
#include "install/installhost.h"

namespace {

constexpr std::size_t kLongestHeader = 1024;

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

/// The first line keeps its end. Later ones end in a blank, and an empty one ends a paragraph.
std::string withJoinedLines(std::string_view file) {
    const std::size_t firstEnd = file.find('\n');
    if (firstEnd == file.npos) return std::string(file);

    std::string text(file.substr(0, firstEnd + 1));
    bool afterBreak = false;
    for (const char c : file.substr(firstEnd + 1)) {
        if (c == '\n') {
            if (afterBreak) text.pop_back();
            text += afterBreak ? "\r\n\r\n" : " ";
            afterBreak = !afterBreak;
        } else if (c != '\r') {
            text += c;
            if (c != ' ' && c != '\t') afterBreak = false;
        }
    }
    return text;
}

}  // namespace

InstallShowLicense::InstallShowLicense(const std::string& path) {
    const auto file = readWholeFile(path, kTextFileLimit);
    error_ = !file;
    if (file) text_ = withJoinedLines(*file);
    if (text_.starts_with('%')) takeHeader();
}

void InstallShowLicense::takeHeader() {
    const std::string_view start = std::string_view(text_).substr(0, kLongestHeader);
    std::size_t end = start.find('\n');
    if (end == start.npos) end = start.find('\r');
    if (end == start.npos) return;

    if (isLineEnd(text_[end - 1])) --end;
    header_ = text_.substr(1, end - 1);
    text_.erase(0, isLineEnd(text_[end + 1]) ? end + 2 : end + 1);
}

int InstallShowLicense::showModalUIDialog() {
    return InstallLicenseDialog(InstallHost::current().mainWindow()).execWithInit(this);
}
