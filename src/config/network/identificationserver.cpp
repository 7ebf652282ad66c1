#include "config/network/identificationserver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/files/filedescriptor.h"
#include "base/files/fileutils.h"
#include "base/files/fullfilename.h"
#include "base/hooks/databasefactory.h"
#include "base/hooks/editionfeatures.h"
#include "base/util/ascii.h"
#include "base/util/latin1.h"
#include "config/settings/profile.h"

constinit C_IdentificationServer identifyServer;

namespace {

constexpr std::size_t kSlotSize = C_IdentificationServer::kMaxPasswordLength + 1;
constexpr int kOpenAttempts = 5;
constexpr int kDefaultScramblingKey = 0x5A;

struct GermanLetter {
    unsigned char latin1;
    unsigned char dos;
    unsigned char cleaned;
};

constexpr GermanLetter kGermanLetters[] = {
    {U'ä'_l1, 0x84, U'ä'_l1}, {U'Ä'_l1, 0x8E, U'ä'_l1}, {U'ö'_l1, 0x94, U'ö'_l1},
    {U'Ö'_l1, 0x99, U'ö'_l1}, {U'ü'_l1, 0x81, U'ü'_l1}, {U'Ü'_l1, 0x9A, U'ü'_l1},
    {U'ß'_l1, 0xE1, U'ß'_l1},
};

struct Location {
    std::string folder;
    std::optional<std::string> passwordFile;
};

// Never destroyed: destructors of static objects may still ask for a role.
Location& location() {
    static Location* const instance = new Location;
    return *instance;
}

std::optional<char> cleanCharacter(char c, bool dosCodePage) {
    if (ascii::isAlnum(c)) return ascii::toLower(c);
    for (const GermanLetter& letter : kGermanLetters) {
        if (static_cast<unsigned char>(c) == (dosCodePage ? letter.dos : letter.latin1))
            return letter.cleaned;
    }
    return std::nullopt;
}

std::int64_t slotOffset() {
    return isMultimediaEdition() ? kSlotSize : 0;
}

bool passwordFileExists() {
    return !location().folder.empty() && fileExists(C_IdentificationServer::passwordFileName());
}

FileDescriptor openFile(int flags) {
    int descriptor = -1;
    C_IdentificationServer::openPasswordFile(descriptor, flags);
    return FileDescriptor(descriptor);
}

constexpr char kLockSuffix[] = ".lock";

/// Reading and writing for those who may write the password file, and nothing for the others.
unsigned administrationRights() {
    struct stat status;
    if (::stat(C_IdentificationServer::passwordFileName().c_str(), &status) != 0)
        return FileDescriptor::kOwnerOnly;
    unsigned rights = 0;
    for (const auto& [write, readAndWrite] : {std::pair{S_IWUSR, S_IRUSR | S_IWUSR},
                                              {S_IWGRP, S_IRGRP | S_IWGRP},
                                              {S_IWOTH, S_IROTH | S_IWOTH}}) {
        if ((status.st_mode & write) != 0) rights |= readAndWrite;
    }
    return rights;
}

std::string scrambled(std::string_view password) {
    std::string bytes(password);
    C_IdentificationServer::encryptPassword(bytes);
    return bytes;
}

}  // namespace

bool openWithRetries(const char* path, int flags, int& descriptor) {
    descriptor = -1;
    // Without O_NONBLOCK a named pipe in the password file's place would wait for a writer. The
    // file lies in a shared folder: a link in its place is not written through.
    const int writingFlags = (flags & O_ACCMODE) == O_RDONLY ? 0 : O_NOFOLLOW;
    for (int attempt = 0; attempt < kOpenAttempts && descriptor == -1; ++attempt) {
        descriptor =
            ::open(path, flags | O_NONBLOCK | O_CLOEXEC | writingFlags, FileDescriptor::kEveryone);
    }
    const int status = descriptor == -1 ? -1 : ::fcntl(descriptor, F_GETFL);
    if (status == -1 || ::fcntl(descriptor, F_SETFL, status & ~O_NONBLOCK) == -1) {
        if (descriptor != -1) ::close(descriptor);
        descriptor = -1;
    }
    return descriptor != -1;
}

void C_IdentificationServer::setIdentifyPath(std::string_view folder) {
    location().folder = folder;
}

const std::string& C_IdentificationServer::passwordFileName() {
    auto& [folder, passwordFile] = location();
    if (!passwordFile) {
        const char* name = databaseFactory()->networkPasswordFilename();
        passwordFile = name ? GetFullFileName(folder, name) : "";
    }
    return *passwordFile;
}

bool C_IdentificationServer::openPasswordFile(int& descriptor, int flags) {
    descriptor = -1;
    return !location().folder.empty() &&
           openWithRetries(passwordFileName().c_str(), flags, descriptor);
}

void C_IdentificationServer::cleanPassword(std::string& password, bool dosCodePage) {
    std::string cleaned;
    for (char c : password) {
        if (const auto kept = cleanCharacter(c, dosCodePage)) cleaned += *kept;
    }
    password = cleaned.substr(0, kMaxPasswordLength);
}

void C_IdentificationServer::encryptPassword(std::string& password) {
    password += '\0';
    auto previous = static_cast<char>(
        getProfileInt("Settings", "PasswordScramblingKey", kDefaultScramblingKey));
    for (char& byte : password)
        previous = byte ^= previous;
}

bool C_IdentificationServer::identify(std::string_view password) {
    std::string slot(kSlotSize, '\0');
    const bool matches = openFile(O_RDONLY).readAt(slotOffset(), slot.data(), slot.size()) &&
                         slot.starts_with(scrambled(password));
    administeredElsewhere_ = matches && !holdAdministration();
    identified_ = matches && !administeredElsewhere_;
    if (!identified_) administration_.reset();
    return identified_;
}

// Two administrators at once would write the shared list and user books over each other. Where
// the share cannot lock, nobody holds the lock, and each station may identify as before. Whoever
// may read the password file could lock it too, and so keep every administrator out: the lock
// lies on a file of its own, which only those who may write the password file can open.
bool C_IdentificationServer::holdAdministration() {
    if (!administration_) {
        administration_ =
            std::make_unique<FileLock>(passwordFileName() + kLockSuffix, administrationRights());
    }
    return !administration_->isHeldElsewhere();
}

bool C_IdentificationServer::changePassword(std::string_view password) {
    if (password.size() > kMaxPasswordLength) return false;
    std::string slot = scrambled(password);
    slot.resize(kSlotSize);

    // In place, since the file and its other bytes belong to the installation.
    FileDescriptor file = openFile(O_RDWR);
    return file.writeAt(slotOffset(), slot) && file.close();
}

bool C_IdentificationServer::isNetworkAdmin() {
    if (!admin_) admin_ = checkIfNetworkAdmin();
    return *admin_;
}

bool C_IdentificationServer::isNetworkClient() {
    if (!client_) client_ = checkIfNetworkClient();
    return *client_;
}

bool C_IdentificationServer::isNetworkAndNotIdentifiedAdmin() {
    return isNetworkVersion() && !(isNetworkAdmin() && identified_);
}

void C_IdentificationServer::reset() {
    *this = {};
    location() = {};
}

bool C_IdentificationServer::checkIfNetworkAdmin() const {
    return passwordFileExists() && (identified_ || !isMultimediaEdition());
}

bool C_IdentificationServer::checkIfNetworkClient() const {
    return passwordFileExists() && !identified_;
}
