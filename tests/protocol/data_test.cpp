/*
 * Reads texts and files through the protocol and compares them byte for byte with the sources from
 * which the sample books were made. Texts go through open, then getData until it returns 0; packed
 * and loose files are fetched whole with readFromFileSystem or readFileNormal. The record's Path
 * decides where a text comes from, and the settings and the edition decide which of several
 * candidates wins. Loose files are written to the sandbox first, so that each test controls what
 * can be found.
 */
#include <sys/stat.h>

#include "base/files/filedescriptor.h"
#include "bookmaker/packwriters.h"
#include "config/settings/profile.h"
#include "protocol/data/changefilesize.h"
#include "support/enginetest.h"
#include "support/sandbox.h"

using support::sandboxPath;
using support::writeFile;

namespace {

// Replaces one character by one, so the length stays the same. That is why the tests of
// getDataSize can compare with the length of the untouched markup.
std::string withLineFeeds(std::string text) {
    std::replace(text.begin(), text.end(), '\r', '\n');
    return text;
}

class Data : public support::EngineTest {
protected:
    static std::unique_ptr<BaseFD> open(const ObjectPtr& object) {
        return protocol().open(object, OpenMode::READ_DATA, {});
    }

    /// False at the end.
    static bool readOn(BaseFD& descriptor, std::size_t bufferSize, std::string& text) {
        std::vector<char> buffer(bufferSize);
        // A count below 0 is an error and 0 is the end. Just the counted bytes are appended, since
        // the rest of the buffer holds no text.
        const long count = protocol().getData(descriptor, buffer);
        EXPECT_GE(count, 0);
        if (count > 0) text.append(buffer.data(), count);
        return count > 0;
    }

    // The object must be one that can be opened, as the descriptor is used without a check; a test
    // that expects no descriptor calls open itself.
    static std::string read(const ObjectPtr& object, std::size_t bufferSize) {
        std::string text;
        for (const auto descriptor = open(object); readOn(*descriptor, bufferSize, text);) {
        }
        return text;
    }

    // The path is put into the record as it is, so a caller can append more fields to it after a
    // line feed, as the test of the map does.
    static ObjectPtr documentAt(const std::string& path) {
        return makeObject("ObjectID=0xffffffff@WB\nType=Document\nPath=" + path + "\n",
                          &protocol());
    }
};

TEST_F(Data, EveryEntryEqualsItsSourceWhateverTheBuffer) {
    for (const bookmaker::ComposedBook& book : support::sampleBooks()) {
        for (const bookmaker::ComposedEntry& source : book.entries) {
            const ObjectPtr object =
                makeObjectById(hexId(source.entryPoint) + "@" + book.source.name);
            const bool isAlias = source.source.kind == bookmaker::EntryKind::kAlias;
            // An alias is compared with the markup of the entry it points to, since reading it
            // yields the target's text.
            const std::string expected =
                withLineFeeds(isAlias ? book.find(source.source.target)->markup : source.markup);

            SCOPED_TRACE(source.source.title);
            // The smallest buffer forces many calls for one text and the largest few, so a byte
            // lost or doubled between two calls shows up as a difference.
            for (const std::size_t bufferSize : {16, 2049, 8192}) {
                EXPECT_EQ(read(object, bufferSize), expected);
            }
            EXPECT_EQ(object->getDataBuffer(), expected);
        }
    }
}

TEST_F(Data, AMapEndsInItsMarkerWhereThatFits) {
    const bookmaker::ComposedEntry& eel = support::sampleEntry("WB", "Aal");
    const ObjectPtr map = documentAt("LD" + hexId(eel.entryPoint) +
                                     " 0xffffffff\nSubType=Map\nDestTitle=Ort\nSrc=0x10@WB");
    edition.multimediaFeatures = true;
    // The marker is built from the record: Src=0x10 appears as the eight decimal digits 00000016,
    // followed by DestTitle.
    EXPECT_EQ(read(map, 8192), withLineFeeds(eel.markup) + "\\S{;:00000016;Ort}");
    // The marker has 18 characters and can't fit into 16 bytes. It is then left out as a whole,
    // not cut, and the text itself stays complete.
    EXPECT_EQ(read(map, 16), withLineFeeds(eel.markup));
}

TEST_F(Data, TwoEntriesCanBeReadByTurns) {
    const auto first = open(entry("WB", "Haus"));
    const auto second = open(entry("WB", "Aal"));
    std::string house;
    std::string eel;
    // The sum, unlike ||, calls readOn for both descriptors in each pass. The loop ends when both
    // have returned false, so the shorter text is asked again after its end and must keep
    // answering 0.
    while (readOn(*first, 2, house) + readOn(*second, 7, eel) > 0) {
    }
    EXPECT_EQ(house, withLineFeeds(support::sampleEntry("WB", "Haus").markup));
    EXPECT_EQ(eel, withLineFeeds(support::sampleEntry("WB", "Aal").markup));
}

TEST_F(Data, TheSizeIsKnownOnlyBeforeAnotherEntry) {
    EXPECT_EQ(protocol().getDataSize(entry("WB", "Aal")),
              std::ssize(support::sampleEntry("WB", "Aal").markup));
    // The answer for an unknown size is -1, not 0, which would mean an empty text. A collection
    // gets the same answer.
    EXPECT_EQ(protocol().getDataSize(entry("WB", "Zwiebel")), -1);
    EXPECT_EQ(protocol().getDataSize(specialCollection(CollectionType::BOOK)), -1);

    // A document that names the text of another, once plainly and once as a link.
    const bookmaker::ComposedEntry& eel = support::sampleEntry("WB", "Aal");
    const auto naming = [&](std::uint32_t id, const std::string& more) {
        return makeObject("ObjectID=" + hexId(id) + "@WB\nType=Document\nPath=LD" +
                              hexId(eel.entryPoint) + " 0xffffffff\n" + more,
                          &protocol());
    };
    EXPECT_EQ(protocol().getDataSize(naming(0x7ffffff0, "")), std::ssize(eel.markup));
    // The path is the same as in the line before; the LinkDocument field alone makes the size
    // unknown.
    EXPECT_EQ(protocol().getDataSize(naming(0x7ffffff1, "SpecialInfo=LinkDocument\n")), -1);
}

TEST_F(Data, APathNamesBookDataOrAFileOfTheDataFolders) {
    writeFile(sandboxPath("app/data/note.txt"), "one\r\ntwo");
    writeFile(sandboxPath("secret.txt"), "secret");
    const bookmaker::ComposedEntry& eel = support::sampleEntry("WB", "Aal");
    // The number behind the name limits the length: 0x0000000b gives the first 11 bytes and 0
    // gives none. For LF files, 0x6 cuts "one\r\ntwo" after the t (3 + 2 + 1), and the carriage
    // return is kept, unlike in book texts. Missing files and names outside the data folders read
    // as empty.
    const std::pair<std::string, std::string> cases[] = {
        {"LD" + hexId(eel.entryPoint) + " 0x0000000b", withLineFeeds(eel.markup.substr(0, 11))},
        {"LD" + hexId(eel.entryPoint) + " 0x00000000", ""},
        {"LFnote.txt", "one\r\ntwo"},
        {"LFnote.txt 0x6", "one\r\nt"},
        {"LFmissing.txt 0x6", ""},
        {"LF../secret.txt", ""},
        {"LF" + sandboxPath("secret.txt"), ""},
        {"LF/dev/zero 0x100", ""},
    };
    for (const auto& [path, bytes] : cases) {
        EXPECT_EQ(read(documentAt(path), 4), bytes) << path;
    }
    // An unknown prefix gives no descriptor at all, whereas a missing file gives one that ends at
    // once.
    EXPECT_FALSE(open(documentAt("XYnote.txt")));
}

TEST(Filler, ReservesExactlyTheRoomAskedForOrFails) {
    const std::string path = sandboxPath("data");
    EXPECT_TRUE(
        ChangeFileSize(FileDescriptor::open(path, FileDescriptor::Mode::Truncate), 1000, 3100));
    // The size grows from 1000 to 3100, so 2100 filler bytes are written. The file starts empty,
    // which shows that the difference counts and not the final size.
    EXPECT_EQ(support::readFile(path), std::string(2100, '#'));
    // On Linux this device can be opened, but writing to it fails with "no space left", so a
    // single byte is enough to test the failure.
    EXPECT_FALSE(
        ChangeFileSize(FileDescriptor::open("/dev/full", FileDescriptor::Mode::Append), 0, 1));
}

using Files = support::EngineTest;

TEST_F(Files, ComeFromTheContainerOfTheObjectsBook) {
    const ObjectPtr alps = entry("LEX", "Alpen");
    const bookmaker::Files& packed = support::sampleBook("LEX").source.packedFiles;
    ASSERT_FALSE(packed.empty());
    for (const auto& [name, bytes] : packed) {
        // The folders in front of the name are ignored; only the last part is looked up in the
        // container.
        EXPECT_EQ(protocol().readFromFileSystem(alps, "some\\folder\\" + name), bytes) << name;
    }
    EXPECT_FALSE(protocol().readFromFileSystem(alps, "missing.jpg"));
    // The same name is found through LEX but not through an object of WB: the object's book
    // selects the container.
    EXPECT_FALSE(protocol().readFromFileSystem(entry("WB", "Haus"), "kogge.jpg"));
}

TEST_F(Files, ALooseOneWinsOnlyWhenTheSettingsSaySo) {
    const ObjectPtr alps = entry("LEX", "Alpen");
    writeFile(sandboxPath("app/data/kogge.jpg"), "loose");
    writeFile(sandboxPath("app/data/other.jpg"), "other");
    // By default the packed file wins and a loose one is used only if the container lacks the
    // name. The setting below turns this order round for kogge.jpg.
    EXPECT_NE(protocol().readFromFileSystem(alps, "kogge.jpg"), "loose");
    EXPECT_EQ(protocol().readFromFileSystem(alps, "other.jpg"), "other");

    writeProfileBool("Settings", "FirstReadFileNormal", true);
    EXPECT_EQ(protocol().readFromFileSystem(alps, "pictures/kogge.jpg"), "loose");
}

TEST_F(Files, NoNameLeadsOutOfTheDataFolders) {
    writeFile(sandboxPath("secret.txt"), "secret");
    // The folder's name begins like "app", so a check that merely compared the beginning of the
    // path as text would let it pass.
    writeFile(sandboxPath("application/secret.txt"), "secret");
    // Opening a pipe without a writer normally blocks, and /dev/zero never ends. Both names must
    // be refused before any reading, or the test would hang.
    ASSERT_EQ(mkfifo(sandboxPath("app/data/pipe").c_str(), 0600), 0);
    const ObjectPtr alps = entry("LEX", "Alpen");
    for (const bool looseFirst : {false, true}) {
        writeProfileBool("Settings", "FirstReadFileNormal", looseFirst);
        for (const std::string& name :
             std::vector<std::string>{sandboxPath("secret.txt"), sandboxPath("app/../secret.txt"),
                                      sandboxPath("application/secret.txt"), "../secret.txt",
                                      "..\\..\\secret.txt", "/dev/zero", "pipe", ""}) {
            EXPECT_FALSE(protocol().readFromFileSystem(alps, name)) << name;
            EXPECT_FALSE(protocol().readFromFileSystem(name)) << name;
            EXPECT_FALSE(protocol().readFileNormal(name)) << name;
        }
    }
    EXPECT_TRUE(protocol().readFileNormal(sandboxPath("app/data/wb.ld")));
}

TEST_F(Files, OfTheProgramComeFromItsOwnContainer) {
    const std::string container = sandboxPath("app/data/own.fsd");
    ASSERT_TRUE(bookmaker::writeFileSystem(
        container, {{"speaker.bmp", "speaker"}, {"a.jpg", "jpeg"}, {"z.bmp", "cut short"}}));
    EXPECT_FALSE(protocol().openApplicationFileSystem("missing", false));
    // The failed attempt to open a container doesn't disturb the reading of loose files.
    EXPECT_TRUE(protocol().readFromFileSystem("wb.ld"));

    const std::string bytes = support::readFile(container);
    // Without its last byte the container can still be opened. Only z.bmp, whose data is no longer
    // complete, is refused.
    writeFile(container, bytes.substr(0, bytes.size() - 1));
    ASSERT_TRUE(protocol().openApplicationFileSystem("own", false));
    // The name isn't in the container of LEX, so the search goes on to the program's own one,
    // where upper and lower case are not distinguished.
    EXPECT_EQ(protocol().readFromFileSystem(entry("LEX", "Alpen"), "Speaker.bmp"), "speaker");
    EXPECT_FALSE(protocol().readFromFileSystem("z.bmp"));

    callback.convertedPicture = "bitmap";
    EXPECT_EQ(protocol().readFromFileSystem("A.JPG"), "jpeg");
    edition.multimediaFeatures = true;
    EXPECT_EQ(protocol().readFromFileSystem("A.JPG"), "bitmap");
    // The picture is converted only if the edition has the features and the name is written in
    // capitals. In lower case the same file comes back as it was packed.
    EXPECT_EQ(protocol().readFromFileSystem("a.jpg"), "jpeg");
}

}  // namespace
