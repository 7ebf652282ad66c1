#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/files/filelock.h"

/// The role of this station in a network installation, and the administrator's password.
///
/// An installation is a network installation when its folder holds the password file
/// (docs/formats/network-password.md). Each role is settled when first asked, for the whole run.
class C_IdentificationServer {
public:
    /// The slot in the file holds this many characters and a terminator.
    static constexpr std::size_t kMaxPasswordLength = 39;

    /// The folder of the password file. Until it is set, the station stands alone.
    static void setIdentifyPath(std::string_view folder);

    /// The file's path as it was worked out on the first call.
    static const std::string& passwordFileName();

    /// Opens with `open`'s flags; the caller closes the descriptor.
    static bool openPasswordFile(int& descriptor, int flags);

    /// Lower-cases a typed password and drops all but letters, digits, umlauts and the sharp s.
    /// It also drops what is beyond the maximum length, so a password is acceptable exactly when
    /// cleaning leaves its length alone. The result is Latin-1.
    static void cleanPassword(std::string& password, bool dosCodePage = false);

    /// Scrambles the text and its terminator, so it grows by one byte.
    static void encryptPassword(std::string& password);

    /// Checks a cleaned password against the file; `isIdentified` then gives the same answer.
    /// One station at a time is the identified administrator, until its run ends or a password
    /// it gives fails: while another one is, the right password is refused too, and
    /// `isAdministeredElsewhere` tells why.
    bool identify(std::string_view password);
    bool isAdministeredElsewhere() const { return administeredElsewhere_; }

    /// Writes a cleaned password into the existing file. False when it is too long, or when the
    /// file cannot be written.
    bool changePassword(std::string_view password);

    bool isIdentified() const { return identified_; }
    bool isNetworkAdmin();
    bool isNetworkClient();
    void setNetworkClient(bool client) { client_ = client; }
    bool isNetworkVersion() { return isNetworkAdmin() || isNetworkClient(); }

    /// Whether the user may change what the installation shares.
    bool isNotNetAdminOrIdentified() { return !isNetworkAdmin() || identified_; }
    bool isNetworkAndNotIdentifiedAdmin();

    /// Forgets the folder, the roles and the identification, as at the start of the program.
    void reset();

private:
    bool checkIfNetworkAdmin() const;
    bool checkIfNetworkClient() const;
    bool holdAdministration();

    bool identified_ = false;
    bool administeredElsewhere_ = false;
    /// On the password file, while this station is the identified administrator.
    std::unique_ptr<FileLock> administration_;
    std::optional<bool> admin_;
    std::optional<bool> client_;
};

extern constinit C_IdentificationServer identifyServer;

/// Tries `open` up to five times, as a shared folder may refuse for a moment. The descriptor is
/// the caller's to close, and -1 after a failure.
bool openWithRetries(const char* path, int flags, int& descriptor);
