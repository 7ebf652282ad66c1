/*
 * Checks containers that pack many named members into one file beside an index of names, sizes and
 * offsets. Most tests write a container, mount it, look members up or walk through them, and read
 * their bytes from the member last found. Some containers and indexes are laid out by hand, so
 * that the reader is not tested against the writer alone. Mounting comes first: without it,
 * lookups find nothing and reads fail.
 */
#include "storage/packed/filesystem.h"

#include <gmock/gmock.h>

#include "bookmaker/packwriters.h"
#include "samplebytes.h"
#include "storage/index/keyedfile.h"
#include "support/sandbox.h"

using support::sandboxPath;
using testing::ElementsAre;

namespace {

using Names = std::vector<std::string>;

// Tells a failed read, which is negative, from one at the member's end, which gives an empty
// string. A short read is cut to the bytes that came.
std::string take(C_FileSystem& files, std::size_t count) {
    std::string bytes(count, '\0');
    const std::int64_t size = files.Read(bytes.data(), count);
    return size < 0 ? "failed" : bytes.substr(0, size);
}

// Reads up to 99 bytes of each member between two steps, so a read must not disturb the walk.
Names walk(C_FileSystem& files) {
    Names members;
    for (bool more = files.findFirst(); more; more = files.findNext())
        members.push_back(files.FileName() + '=' + take(files, 99));
    return members;
}

/// An index made with the system's own writer, key by key.
void writeIndex(const std::string& path,
                std::initializer_list<std::pair<const char*, std::uint32_t>> keys) {
    keyed_file index;
    // A failed assertion leaves this helper alone; the calling test goes on with an incomplete
    // index.
    ASSERT_EQ(index.createAndOpenforWrite(path), 0);
    for (const auto& [key, offset] : keys) {
        const S_key_data data{.value = offset};
        ASSERT_EQ(index.put(key, &data, true), 0);
    }
}

TEST(PackedFiles, AreFoundByNameInAContainerLaidOutByHand) {
    support::writeFile(sandboxPath(".tolvane/media"), "aabbb");
    // A key is name, semicolon and size, and its value is the offset: "A.B;3" at 2 cuts "bbb" out
    // of "aabbb". The index's name differs in case from the container's and must still be found.
    writeIndex(sandboxPath(".tolvane/MEDIA.FSI"), {{"A;2", 0}, {"A.B;3", 2}});

    C_FileSystem files;
    ASSERT_TRUE(files.mount(sandboxPath(".tolvane/media"), false));
    EXPECT_EQ(files.getPath(), sandboxPath(".tolvane/"));
    ASSERT_TRUE(files.FindFile("a"));
    EXPECT_EQ(take(files, 99), "aa");
    EXPECT_FALSE(files.FindFile("a."));
    // "A.B;3" comes before "A;2" because the dot sorts below the semicolon.
    EXPECT_THAT(walk(files), ElementsAre("A.B=bbb", "A=aa"));

    files.Unmount();
    EXPECT_FALSE(files.FindFile("a") || files.findFirst());
    EXPECT_EQ(take(files, 1), "failed");
    EXPECT_FALSE(files.mount(sandboxPath(".tolvane/media"), true));
    EXPECT_FALSE(files.mounted());
}

TEST(PackedFiles, ReadInPiecesFromBothKindsOfContainer) {
    std::mt19937 random(1);
    std::vector<bookmaker::Member> members = {{"big.jpg", randomBytes(40000, random)}};
    // The first text is empty, so a member without bytes is covered too.
    for (int i = 0; i < 300; ++i)
        members.push_back({"pic" + std::to_string(i), randomText(i, random)});

    for (const char* name : {"media.BOF", "media.fsd"}) {
        ASSERT_TRUE(bookmaker::writeFileSystem(sandboxPath(name), members));
        C_FileSystem files;
        ASSERT_TRUE(files.mount(sandboxPath(name), true));
        EXPECT_EQ(walk(files).size(), members.size());
        for (const auto& [member, bytes] : members) {
            ASSERT_TRUE(files.FindFile(member));
            EXPECT_EQ(files.FileSize(), std::ssize(bytes));
            const std::string start = take(files, 100);
            // Asks for more than any member holds; the read has to end at the member's end and not
            // run into the next one.
            EXPECT_EQ(start + take(files, 50000), bytes);
            EXPECT_EQ(take(files, 1), "");
        }
    }
}

TEST(PackedFiles, AreFoundByPattern) {
    const std::string path = sandboxPath("media.fsd");
    ASSERT_TRUE(bookmaker::writeFileSystem(
        path, {{"ab.wav", "1"}, {"b.jpg", "2"}, {"bb.wav", "3"}, {"c.wav.jpg", "4"}}));
    C_FileSystem files;
    ASSERT_TRUE(files.mount(path, false));

    const auto found = [&](const char* pattern) {
        Names names;
        // The second argument starts the search anew. It is true as long as nothing has been
        // found, which is on the first call.
        while (files.FindFile(pattern, names.empty()))
            names.push_back(files.FileName());
        return names;
    };
    EXPECT_THAT(found("*.wav"), ElementsAre("AB.WAV", "BB.WAV"));
    EXPECT_THAT(found("b*"), ElementsAre("B.JPG", "BB.WAV"));
    EXPECT_EQ(found("").size(), 4U);

    // Here a pattern with a leading asterisk matches anywhere in the name, so C.WAV.JPG counts,
    // whereas FindFile above wants the name to end there.
    EXPECT_THAT(files.getFileNames("*.wav"), ElementsAre("AB.WAV", "BB.WAV", "C.WAV.JPG"));
    EXPECT_THAT(files.getFileNames("*b.w*"), ElementsAre("AB.WAV", "BB.WAV"));
    EXPECT_THAT(files.getFileNames("b*"), ElementsAre("B.JPG", "BB.WAV"));
    EXPECT_THAT(files.getFileNames("b.jpg"), ElementsAre("B.JPG"));
    EXPECT_THAT(files.getFileNames("b"), ElementsAre());
    EXPECT_EQ(files.getFileNames("").size(), 4U);
}

TEST(PackedFiles, FailToReadWhatTheContainerDoesNotHold) {
    for (const char* name : {"media.bof", "media.fsd"}) {
        ASSERT_TRUE(bookmaker::writeFileSystem(sandboxPath(name), {{"a", "bytes"}}));
        // Replaces the index that the writer made, so "a" is gone and the three keys point outside
        // the container or give impossible sizes.
        writeIndex(sandboxPath("media.fsi"),
                   {{"FAR;2", 6}, {"HUGE;2000000000", 0}, {"LESS;-1", 0}});
        C_FileSystem files;
        ASSERT_TRUE(files.mount(sandboxPath(name), false));
        EXPECT_THAT(walk(files), ElementsAre("FAR=failed", "HUGE=failed", "LESS=failed"));
        ASSERT_TRUE(files.FindFile("huge"));
        EXPECT_EQ(files.FileSize(), 0);
    }
}

TEST(PackedFiles, AreListedInTheSequentialForm) {
    support::writeFile(sandboxPath("media.dat"), "0123456789");
    // A line is offset, blank, size, colon, name: "7 2:Pic.bmp" gives the bytes "78". The three
    // lines in the middle do not fit this form and are skipped. The name begins behind the first
    // colon, so the last one is called "c:d".
    support::writeFile(sandboxPath("media.fsi"), "7 2:Pic.bmp\r\nx y:a\n1:2 b\n3 4\n0 1:c:d");
    C_FileSystem files;
    ASSERT_TRUE(files.MountSequential(sandboxPath("media.dat")));
    EXPECT_EQ(files.filesCnt(), 2);
    EXPECT_THAT(walk(files), ElementsAre("Pic.bmp=78", "c:d=0"));
    // Members of this form are reached by walking; a lookup by name does not find them.
    EXPECT_FALSE(files.FindFile("Pic.bmp"));

    ASSERT_TRUE(
        bookmaker::writeSequentialFileSystem(sandboxPath("more.bof"), {{"z", "12"}, {"a", "3"}}));
    // Mounts over the container still mounted, by a name whose extension the mount finds itself.
    // The members keep the order in which they were written.
    ASSERT_TRUE(files.MountSequential(sandboxPath("more")));
    EXPECT_THAT(walk(files), ElementsAre("z=12", "a=3"));
}

}  // namespace
