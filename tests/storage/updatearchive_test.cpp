/*
 * Checks the unpacking of update archives into a folder: archives are laid out by hand or by the
 * bookmaker writer, unpacked into the sandbox, and judged by the files that appear and by the
 * message boxes shown. An archive starts with the offset of its directory, may carry an
 * information text, holds the members' bytes and ends with the directory, whose lines give name,
 * offset and length. Members are written in the order of the directory, so those before a defect
 * stay. Failures are told apart as incomplete, defective or impossible to write.
 */
#include <gmock/gmock.h>
#include <sys/mount.h>

#include <filesystem>

#include "bookmaker/packwriters.h"
#include "storage/packed/packedfilesystem.h"
#include "support/filesizelimit.h"
#include "support/recordedprompts.h"
#include "support/sandbox.h"
#include "support/testfactory.h"

using namespace std::string_literals;
using support::sandboxPath;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class UpdateArchive : public testing::Test {
protected:
    UpdateArchive() { support::makeFolder(folder); }

    // Empties the recorded boxes before unpacking, so a test sees just the messages of this one
    // archive.
    bool unpack(std::string_view bytes) {
        support::writeFile(path, bytes);
        prompts.boxes.clear();
        return archive.unpack(path, folder);
    }

    std::string member(const std::string& name) { return support::readFile(folder + '/' + name); }

    const std::string path = sandboxPath("update.pck");
    const std::string folder = sandboxPath("work");
    support::RecordedPrompts prompts;
    PackedFileSystem archive;
};

TEST_F(UpdateArchive, UnpacksOneLaidOutByHand) {
    support::writeFile(folder + "/readme.txt", "an older and longer text");
    // The directory starts at 0x12 = 18: two numbers of 4 bytes, the text "2009" with its NUL,
    // then "one" and "tw". Offset 13 is thus 4 + 4 + 5, and 0x10 and the octal 020 both mean 16.
    // README.TXT goes into the existing readme.txt, whose longer content must not show through.
    ASSERT_TRUE(
        unpack("\x12\0\0\0\5\0\0\0"s + "2009\0onetw"s + "README.TXT 13 3\r\nb 0x10\t02\rc 020 0"));
    EXPECT_EQ(member("readme.txt"), "one");
    EXPECT_EQ(member("b"), "tw");
    EXPECT_EQ(member("c"), "");
    EXPECT_EQ(archive.getFirstFileName(), "README.TXT");
    EXPECT_EQ(archive.getInfoString(), "2009");
    EXPECT_THAT(prompts.texts(), ElementsAre());
}

TEST_F(UpdateArchive, TrustsNoInformationText) {
    // The information counts only if it fits before the first member. In the second archive the
    // bytes after the offset look like a length but belong to member a; in the last one the length
    // runs far beyond the file. Neither keeps the members from being unpacked.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {bookmaker::encodeUpdateArchive({}, "only this"), "only this"},
        {bookmaker::encodeUpdateArchive({{"a", "\1\0\0\0x"s}}), std::nullopt},
        {"\x0B\0\0\0\2\0\0\0nox"s + "a 10 1", "no"},  // It lacks its NUL.
        {"\x0B\0\0\0\xFF\xFF\xFF\x7Fnox"s + "a 10 1", std::nullopt},
    };
    for (const auto& [bytes, info] : cases) {
        EXPECT_TRUE(unpack(bytes));
        EXPECT_EQ(archive.getInfoString(), info);
    }
}

TEST_F(UpdateArchive, TellsTheUserWhatIsWrong) {
    EXPECT_FALSE(archive.unpack(path, folder));
    EXPECT_THAT(prompts.texts(), ElementsAre(HasSubstr(path + "\nkonnte nicht")));
    // A directory at 0 would begin with its own offset, and run to the end of the file.
    for (const std::string& bytes :
         {"\4\0"s, "\5\0\0\0x"s, "\xFF\xFF\xFF\xFFx"s, "\0\0\0\0a 0 1"s, "\2\0\0\0a 2 1"s}) {
        EXPECT_FALSE(unpack(bytes));
        EXPECT_THAT(prompts.texts(), ElementsAre(HasSubstr("ist nicht vollst")));
    }
    EXPECT_FALSE(support::exists(folder + "/a"));

    support::makeFolder(folder + "/taken");
    // The lines lack numbers, leave the archive, or carry negative numbers; 4 + 2147483647 also
    // overflows a signed 32-bit sum. The last one names an existing folder. Member a, before the
    // defect, is kept, and c, after it, is not reached.
    for (const char* line :
         {"b", "b 4", "b 4 99", "b 4 -1", "b -4 1", "b 4 2147483647", "taken 4 1"}) {
        EXPECT_FALSE(unpack("\5\0\0\0xa 4 1\n"s + line + "\nc 4 1")) << line;
        EXPECT_THAT(prompts.texts(), ElementsAre(HasSubstr("ist defekt")));
        EXPECT_EQ(member("a"), "x");
        EXPECT_FALSE(support::exists(folder + "/b") || support::exists(folder + "/c"));
    }

    // A full disk is no damage of the archive: the file that it could not write is named.
    support::writeFile(path, "\x08\0\0\0xyzwa 4 1\nb 5 3"s);
    prompts.boxes.clear();
    {
        // The archive was written before the limit applies, as it is longer than 2 bytes itself.
        // Member a has one byte and fits; b needs three, and its incomplete file must be removed.
        const support::FileSizeLimit fullDisk(2);
        EXPECT_FALSE(archive.unpack(path, folder));
    }
    EXPECT_THAT(prompts.texts(), ElementsAre(AllOf(HasSubstr(folder + "/b\nkonnte nicht angelegt"),
                                                   HasSubstr("Platz frei"))));
    EXPECT_EQ(member("a"), "x");
    EXPECT_FALSE(support::exists(folder + "/b"));

    support::TestFactory edition;
    // With this feature set, unpacking still fails but shows no box.
    edition.multimediaFeatures = true;
    EXPECT_FALSE(unpack(""));
    EXPECT_THAT(prompts.texts(), ElementsAre());
}

// Sparse, so that they cost nothing on the disk.
TEST_F(UpdateArchive, ReadsNoLongerDirectoryThanAnUpdateNeeds) {
    constexpr std::int64_t kTwoGigabytes = std::int64_t{2} << 30;
    // The directory would run from offset 0 or 4 to the end, two gigabytes in both cases; the
    // second even begins with a proper line.
    for (const std::string& start : {"\0\0\0\0"s, "\4\0\0\0a 0 1\n"s}) {
        support::writeFile(path, start);
        std::filesystem::resize_file(path, kTwoGigabytes);
        // unpack() of the fixture would write the file anew and lose its length, so its steps are
        // repeated here.
        prompts.boxes.clear();
        EXPECT_FALSE(archive.unpack(path, folder));
        EXPECT_THAT(prompts.texts(), ElementsAre(HasSubstr("ist nicht vollst")));
    }
    // A directory of many members is still read whole.
    std::vector<bookmaker::Member> members;
    for (int index = 0; index < 200; ++index)
        members.push_back({"member" + std::to_string(index), "x"});
    EXPECT_TRUE(unpack(bookmaker::encodeUpdateArchive(members)));
    EXPECT_EQ(member("member199"), "x");
}

TEST_F(UpdateArchive, TouchesNothingOutsideItsFolder) {
    const std::string victim = sandboxPath("victim");
    support::writeFile(victim, "precious");
    // The subfolder exists so that "sub/../../victim" would really lead to the victim.
    support::makeFolder(folder + "/sub");
    for (const std::string& name :
         {victim, "../victim"s, "..\\victim"s, "sub/../../victim"s, "\\" + victim, ""s}) {
        EXPECT_FALSE(unpack(bookmaker::encodeUpdateArchive({{name, "evil"}}))) << name;
        EXPECT_THAT(prompts.texts(), ElementsAre(HasSubstr("ist defekt")));
    }
    EXPECT_EQ(archive.getFirstFileName(), std::nullopt);

    // A link inside the folder has a harmless name, so the archive is accepted, but the content
    // must not be written through the link.
    std::filesystem::create_symlink(victim, folder + "/link");
    EXPECT_TRUE(unpack(bookmaker::encodeUpdateArchive({{"link", "evil"}})));
    EXPECT_EQ(support::readFile(victim), "precious");
}

TEST_F(UpdateArchive, SurvivesCutsAndFlippedBits) {
    const std::string bytes = bookmaker::encodeUpdateArchive({{"a", "one"}, {"b", "two"}}, "date");
    // The bound is the end of "a 13 3". Cut there or later within the directory, the archive may
    // be complete with fewer members, so only shorter pieces must fail.
    for (std::size_t size = 0; size < bytes.find("a 13") + 6; ++size)
        EXPECT_FALSE(unpack(bytes.substr(0, size))) << size;
    for (std::size_t bit = 0; bit < 8 * bytes.size(); ++bit) {
        std::string flipped = bytes;
        flipped[bit / 8] ^= 1 << bit % 8;
        const bool unpacked = unpack(flipped);
        // Some flips leave a readable archive. Success must stay silent, and failure must show
        // exactly one box.
        EXPECT_EQ(prompts.boxes.size(), unpacked ? 0U : 1U);
    }
}

// A disk that has no room for one more file fails the creation of a member, not only its writing:
// the file is named, and the archive is not called damaged.
TEST_F(UpdateArchive, NamesTheFileThatAFullDiskHasNoRoomFor) {
    const std::string full = sandboxPath("full");
    support::makeFolder(full);
    // Room for the folder itself and one file in it.
    if (::mount("none", full.c_str(), "tmpfs", 0, "size=1m,nr_inodes=2") != 0)
        GTEST_SKIP() << "mounting needs the superuser";
    // The archive lies outside the small disk, where it would take the place meant for member a.
    // One megabyte is ample for the bytes, so what b lacks is a free file entry.
    support::writeFile(path, "\x08\0\0\0xyzwa 4 1\nb 5 3"s);
    EXPECT_FALSE(archive.unpack(path, full));
    EXPECT_THAT(prompts.texts(), ElementsAre(AllOf(HasSubstr(full + "/b\nkonnte nicht angelegt"),
                                                   HasSubstr("Platz frei"))));
    EXPECT_EQ(support::readFile(full + "/a"), "x");
    ::umount2(full.c_str(), MNT_DETACH);
}

}  // namespace

TEST_F(UpdateArchive, UnpacksManyMembersIntoTheSpellingsTheFolderHolds) {
    support::writeFile(folder + "/Held.TXT", "old");
    std::vector<bookmaker::Member> members{{"held.txt", "new"}, {"Fresh.TXT", "fresh"}};
    for (int index = 0; index < 4000; ++index)
        members.push_back({"Member" + std::to_string(index), std::to_string(index)});
    EXPECT_TRUE(unpack(bookmaker::encodeUpdateArchive(members)));
    EXPECT_EQ(member("Held.TXT"), "new");
    EXPECT_EQ(member("fresh.txt"), "fresh");
    EXPECT_EQ(member("member3999"), "3999");
    // The 4000 numbered members, Fresh and Held make 4002; a second file beside Held.TXT would
    // make it 4003.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              4002);
}
