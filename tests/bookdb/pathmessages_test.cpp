#include <cstdint>
#include <functional>

#include "base/files/freespace.h"
#include "base/messages/messageids.h"
#include "bookdb/registry/bookdamage.h"
#include "bookdb/update/install/bookupdate.h"
#include "installation.h"
#include "storage/packed/packedfilesystem.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// A library in a folder whose name has letters of Latin-1, of Cyrillic and beyond the basic
/// plane; without a blank, which a book list would take for the end of the name.
class PathMessages : public Installation {
protected:
    PathMessages() : Installation(support::sandboxPath("Bücher/Диск📚")) {}
};

/// A message that names a file or folder of the library, what brings it up, and what it says
/// around the name.
struct PathMessage {
    const char* what;
    std::function<void()> bringUp;
    std::string named;
    const char* around;
};

TEST_F(PathMessages, NameTheFileOrFolderWithAllItsLetters) {
    const std::string data = root + "/data/";
    const PathMessage cases[] = {
        {"a book that cannot be opened", [this] { loadList("30 gone.ld\n"); }, data + "gone.ld",
         "konnte nicht geöffnet werden"},
        {"a damaged description",
         [this] {
             const BookDamage damage(database);
             write("cut.ld", "KCUT\n");
             loadList("31 cut.ld\n");
         },
         data + "cut.ld", "Sie sollten dieses Buch neu installieren"},
        {"a packed update that is missing",
         [&] { PackedFileSystem().unpack(data + "update.pak", data); }, data + "update.pak",
         "konnte nicht geöffnet werden"},
        {"an update whose container is missing", [] { updates::installUpdate("WB"); }, root + '/',
         "Beim Integrieren der neuen Daten"},
        // It names the drive, what comes before the first slash.
        {"a drive without room",
         [] { checkIfEnoughFreeSpace(UINT64_MAX, "Bücher📚Диск/data", msg::kTargetFileNotCreated); },
         "Datei\nBücher📚Диск\nkonnte", "nicht angelegt werden. Bitte überprüfen Sie"},
        // Last, as it makes this a network client.
        {"a book of a network folder that cannot be opened",
         [&] {
             write("net/shared.ld", "KSHARED\nUhome\nUupdates\nDshared.txt 1 9\nE\n");
             write("net/shared.txt", "@1Hallo");
             write("net/net_ld.ml", "40 shared.ld\n41 lost.ld\n");
             loadList("0 " + data + "net/net_ld.ml\n");
         },
         "lost.ld in " + data + "net/", "konnte nicht geöffnet werden"},
    };
    for (const PathMessage& test : cases) {
        SCOPED_TRACE(test.what);
        prompts.boxes.clear();
        test.bringUp();
        EXPECT_THAT(prompts.shownTexts(),
                    ElementsAre(AllOf(HasSubstr(test.named), HasSubstr(test.around))));
    }
}

// The title is Latin-1 and no path: a percent sign or a byte that marks a path's place in a message
// stays as it is.
TEST_F(PathMessages, NameADamagedFilesBookByItsTitleAsItStands) {
    const C_LexDescription::Book& book =
        load(32, "WB", "BKleines W\xF6rterbuch %s \x01\x02\nDwb.txt 1 9");
    ASSERT_EQ(book.dataFiles.size(), 1U);
    BookDamage(database).fileDamaged(book.dataFiles[0].name);
    EXPECT_THAT(prompts.shownTexts(),
                ElementsAre("Teile des Buches Kleines Wörterbuch %s \x01\x02 (WB.TXT) konnten "
                            "nicht geöffnet werden. Installieren Sie das Buch neu."));
}

}  // namespace
