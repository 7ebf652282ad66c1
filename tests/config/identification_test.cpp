/*
 * Exercises a server that keeps an administrator's password in the first bytes of a file in the
 * data directory and lets one server object at a time be identified. The tests prepare the file,
 * set a password and then identify, with a second server object in the role of another station.
 * Exclusion works through a lock file beside the password file, and the presence of the password
 * file decides whether there is a network role at all. The last test covers the static cleaning of
 * typed passwords.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/util/latin1.h"
#include "config/network/identificationserver.h"
#include "config/settings/profile.h"
#include "support/anotheruser.h"
#include "support/configuration.h"
#include "support/endlessfiles.h"
#include "support/testfactory.h"

namespace {

class Identification : public testing::Test {
protected:
    // Declared before the server, so the data directory is set when the server is constructed. The
    // file itself is not created: each test decides what is there.
    const std::string file = support::useDataDirectory() + "/KELVO.LC";
    C_IdentificationServer server;
};

TEST_F(Identification, SetsChecksRefusesAndChangesAPassword) {
    // The slot takes 40 bytes. What follows it belongs to others and must survive each change.
    support::writeFile(file, std::string(40, '?') + "licence");
    ASSERT_TRUE(server.changePassword("geheim"));
    for (const char* wrong : {"", "gehei", "geheimer", "Geheim"})
        EXPECT_FALSE(server.identify(wrong)) << wrong;
    EXPECT_TRUE(server.identify("geheim"));

    // 39 characters are the most, since the slot's 40 bytes also hold an encoded end mark.
    const std::string longest(39, 'x');
    EXPECT_TRUE(server.changePassword(longest));
    EXPECT_FALSE(server.changePassword(longest + 'x'));
    // The refused change left the longest password in force. This failed attempt also ends the
    // identification gained above.
    EXPECT_FALSE(server.identify("geheim"));
    EXPECT_FALSE(server.isIdentified());
    EXPECT_FALSE(server.identify(longest + 'x'));
    EXPECT_TRUE(server.identify(longest));
    EXPECT_EQ(support::readFile(file).substr(40), "licence");
}

TEST_F(Identification, ReadsASlotLaidOutByHand) {
    // Each byte is XORed with the stored byte before it, the first one with 0x5A. For "ab" that
    // gives 0x3B, then 0x62 ^ 0x3B = 0x59, and the closing zero gives 0x59 again. The filler after
    // that does not count.
    const std::string slot =
        std::string{'a' ^ 0x5A, 'b' ^ 'a' ^ 0x5A, 'b' ^ 'a' ^ 0x5A} + std::string(37, '?');
    support::writeFile(file, slot);
    EXPECT_TRUE(server.identify("ab"));
    // One byte short of a slot: the file is refused, although the password's own bytes are
    // complete.
    support::writeFile(file, slot.substr(0, 39));
    EXPECT_FALSE(server.identify("ab"));

    support::TestFactory edition;
    edition.multimediaFeatures = true;
    // In this edition the slot is the second block of 40 bytes.
    support::writeFile(file, std::string(40, '?') + slot);
    EXPECT_TRUE(server.identify("ab"));
    writeProfileInt("Settings", "PasswordScramblingKey", 1);
    // The file is unchanged, so the setting alone makes the password fail.
    EXPECT_FALSE(server.identify("ab"));
}

TEST_F(Identification, LetsOneAdministratorAtATimeIdentify) {
    support::writeFile(file, std::string(40, '?'));
    ASSERT_TRUE(server.changePassword("geheim"));
    const std::string written = support::readFile(file);
    C_IdentificationServer other;

    ASSERT_TRUE(server.identify("geheim"));
    EXPECT_FALSE(other.identify("geheim"));
    // True because the right password met a lock that was held. After the wrong password below it
    // is false: then the password was the reason.
    EXPECT_TRUE(other.isAdministeredElsewhere());
    EXPECT_FALSE(other.isNotNetAdminOrIdentified());
    EXPECT_FALSE(other.identify("falsch"));
    EXPECT_FALSE(other.isAdministeredElsewhere());
    // The holder can identify again without being shut out by its own lock.
    EXPECT_TRUE(server.identify("geheim"));

    // A wrong password ends the identification, and the other station may take over.
    EXPECT_FALSE(server.identify("falsch"));
    EXPECT_TRUE(other.identify("geheim"));
    EXPECT_FALSE(server.identify("geheim"));
    EXPECT_TRUE(server.isAdministeredElsewhere());
    // Identifying, failing and taking over have left the password file as it was.
    EXPECT_EQ(support::readFile(file), written);
}

TEST_F(Identification, AReaderOfThePasswordFileCannotKeepTheAdministratorOut) {
    // The test needs a second user, since the permissions on the lock file are what it checks.
    if (!support::mayActAsAnotherUser()) GTEST_SKIP() << "only root may act as another user";
    support::writeFile(file, std::string(40, '?'));
    ASSERT_TRUE(server.changePassword("geheim"));
    ::chmod(file.c_str(), 0644);
    ::chmod(support::sandboxPath("app").c_str(), 0755);

    // As `flock -x KELVO.LC sleep 60` would.
    const support::AnotherUser reader([&] {
        const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        // The descriptor stays open on purpose, as closing it would release the lock. LOCK_NB
        // makes a lock that cannot be had an error instead of a wait, and 0 means that the reader
        // holds it.
        return descriptor == -1 || ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 ? errno : 0;
    });
    ASSERT_EQ(reader.result(), 0);
    EXPECT_TRUE(server.identify("geheim"));
    EXPECT_FALSE(server.isAdministeredElsewhere());

    // The administrator's own lock is not the reader's to open, and still keeps out a second one.
    EXPECT_EQ(support::openAsAnotherUser(file + ".lock", O_RDONLY), EACCES);
    C_IdentificationServer other;
    EXPECT_FALSE(other.identify("geheim"));
    EXPECT_TRUE(other.isAdministeredElsewhere());
}

TEST_F(Identification, ReportsAPasswordThatWasNotWritten) {
    // A missing file is not created by a change of password.
    EXPECT_FALSE(server.changePassword("geheim"));
    EXPECT_FALSE(support::exists(file));

    // /dev/full can be opened, but writing to it fails for lack of space, so the failure shows
    // only at the write or the flush.
    ASSERT_EQ(symlink("/dev/full", file.c_str()), 0);
    EXPECT_FALSE(server.changePassword("geheim"));

    // A pipe without a writer neither waits nor passes for a password file.
    support::makeEndlessFile(support::EndlessFile::Pipe, file);
    EXPECT_FALSE(server.identify("geheim"));
    EXPECT_FALSE(server.changePassword("geheim"));
}

TEST_F(Identification, SettlesEachRoleOnce) {
    EXPECT_FALSE(server.isNetworkVersion());
    // An empty file is enough for a network station, but this server has already been asked and
    // keeps its first answer.
    support::writeFile(file, "");
    EXPECT_FALSE(server.isNetworkVersion());
    EXPECT_TRUE(server.isNotNetAdminOrIdentified());

    // A server made after the file appeared takes the network role, and must identify before the
    // last question is answered with yes.
    C_IdentificationServer station;
    EXPECT_TRUE(station.isNetworkAdmin() && station.isNetworkClient());
    EXPECT_FALSE(station.isNotNetAdminOrIdentified());
    ASSERT_TRUE(station.changePassword("geheim") && station.identify("geheim"));
    EXPECT_TRUE(station.isNotNetAdminOrIdentified() && station.isNetworkClient());

    support::TestFactory edition;
    edition.multimediaFeatures = true;
    // The file is still there; the edition alone rules out the role.
    EXPECT_FALSE(C_IdentificationServer().isNetworkAdmin());
}

TEST(Passwords, AreCleanedToWhatTheSlotHolds) {
    // Capitals become small, blanks and punctuation go, as does the é, and 39 characters remain at
    // most. With dos set the bytes are read in the DOS character set: 0x8E becomes ä, while 0xE4,
    // an ä in Latin-1, is dropped.
    const struct {
        std::string typed;
        bool dos;
        std::string cleaned;
    } cases[] = {
        {"Müller 12!"_l1, false, "müller12"_l1},
        {"ÄÖÜßé"_l1, false, "äöüß"_l1},
        {"\x8E\x94\x9A\xE1\xE4Z", true, "äöüßz"_l1},
        {std::string(40, 'x'), false, std::string(39, 'x')},
    };
    // Copies each case, because cleanPassword changes its argument in place.
    for (auto c : cases) {
        C_IdentificationServer::cleanPassword(c.typed, c.dos);
        EXPECT_EQ(c.typed, c.cleaned);
    }
}

}  // namespace
