#include "personal/backup/backup.h"

#include "facade/objects/attributes.h"
#include "fuzz/library.h"
#include "fuzz/target.h"
#include "objects/core/hgobject.h"
#include "objects/core/objectfactory.h"
#include "personal/userbooks/bookexport.h"
#include "protocol/localdatabaseprot.h"
#include "support/sandbox.h"

namespace fuzz {
namespace {

using support::readFile;

LocalDatabaseProt& protocol() {
    return *LocalDatabaseProt::GetProtocol();
}

std::string bookName() {
    return LocalDatabaseProt::newUserbookName(0);
}

ObjectPtr bookmarks() {
    return makeObjectById(protocol().hyperRootChildName(CollectionType::BOOKMARK, true));
}

bool addEntry(const std::string& title) {
    const ObjectPtr book = LocalDatabaseProt::getUserBookRoot(bookName());
    const ObjectPtr entry = makeObject("Type=Document\nDocumentType=text\nTitle=" + title +
                                           "\nKELVOType=USERBOOK\nMimeType=text/utf\n",
                                       &protocol());
    return book && entry->insert(book, {}, "@1" + title + "@0 liegt in der Hand\n");
}

bool addBookmark() {
    const std::string kind = protocol().hyperRootChildName(CollectionType::BOOKMARK, false);
    const ObjectPtr article = makeObjectById("0x00000001@WBFREMD");
    const ObjectPtr anchor = makeObject(
        "\nType=Anchor\nTAnchor=Dest\nLinkType=" + kind + "\nTitle=Marke\nKELVOType=" + kind +
            "\nSrc=0x00000001@WBFREMD\nPosition=0x00000004 0x00000009\n",
        &protocol());
    return anchor->insert(article) && anchor->copyTo(bookmarks());
}

/// A backup or an exported dictionary, whose contents are then read and changed.
class BackupTarget : public Target {
public:
    BackupTarget() {
        support::writeFile(Library::dataPath("all_ld.ml"), "32 wbfremd.ld\n");
        library_.remember();
    }

    std::vector<std::string> seeds() override {
        std::vector<std::string> seeds;
        {
            const Engine engine;
            require(addBookmark() && Backup::backupPersonalData(path_), "a backup is written");
            seeds.push_back(readFile(path_));

            protocol().startInstall();
            LocalDatabaseProt::createUserBook("Eigenes", "", 0, false);
            protocol().endInstall();
            require(addEntry("Maus") && addEntry("Code") && Backup::backupPersonalData(path_),
                    "a backup with a dictionary is written");
            seeds.push_back(readFile(path_));

            require(BookExport::exportBook(path_, bookName(), "Eigenes", "Ich"),
                    "a dictionary is exported");
            seeds.push_back(readFile(path_));
        }
        library_.restore();
        return seeds;
    }

    void run(std::string_view input) override {
        support::writeFile(path_, input);
        std::string title, copyright;
        const bool isExport = BookExport::importBookInfo(path_, title, copyright);
        if (!isExport && !Backup::isRestorable(path_)) return;
        {
            Engine engine;
            if (isExport) {
                protocol().startInstall();
                BookExport::importBook(path_, 0, title, copyright);
                protocol().endInstall();
            } else {
                Backup::restoreAndReload(path_);
            }
            engine.read(bookName());
            change();
        }
        for (const std::string& path : library_.restore()) {
            require(path.starts_with(support::homePath()) || path == Library::dataPath("all_ld.ml"),
                    "only the user's own files are replaced");
        }
    }

private:
    static void change() {
        addEntry("Mast");
        addBookmark();
        for (const ObjectPtr& folder :
             {bookmarks(), LocalDatabaseProt::getUserBookRoot(bookName())}) {
            const ObjectPtr first = folder ? folder->myChildren()[0] : ObjectPtr();
            if (!first) continue;
            objectTarget(first);
            first->modifyAttribute("Title", "Title=Neu", true);
            first->erase();
        }
    }

    Library library_;
    const std::string path_ = support::homePath("received");
};

}  // namespace

std::unique_ptr<Target> makeBackupTarget() {
    return std::make_unique<BackupTarget>();
}

}  // namespace fuzz
