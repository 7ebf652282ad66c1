// The user's own files: a backup or an exported dictionary, and the files as they lie in the
// user's folders.

#include <algorithm>

#include "config/options/kelvooptions.h"
#include "config/options/optionssearch.h"
#include "config/settings/profile.h"
#include "facade/objects/attributes.h"
#include "facade/query/queryobject.h"
#include "fuzz/library.h"
#include "fuzz/target.h"
#include "objects/core/hgobject.h"
#include "objects/core/objectfactory.h"
#include "objects/stored/allmapcollections.h"
#include "objects/stored/historycollection.h"
#include "objects/stored/searchrescollection.h"
#include "personal/backup/backup.h"
#include "personal/history/localhistory.h"
#include "personal/userbooks/bookexport.h"
#include "protocol/localdatabaseprot.h"
#include "support/sandbox.h"

namespace fuzz {
namespace {

using support::readFile;

// The pointer is not checked, so an Engine has to be alive whenever this or one of the helpers
// below is called.
LocalDatabaseProt& protocol() {
    return *LocalDatabaseProt::GetProtocol();
}

// Number 0 is also the one that importBook() is given, so this names the imported dictionary as
// well.
std::string bookName() {
    return LocalDatabaseProt::newUserbookName(0);
}

ObjectPtr bookmarks() {
    return makeObjectById(protocol().hyperRootChildName(CollectionType::BOOKMARK, true));
}

// Makes a text entry and puts it into the user's dictionary; false if there is no dictionary or
// the insertion fails. The attributes are divided by line ends, so the title must not contain one.
// "Maus" gives the text "@1Maus@0 liegt in der Hand".
bool addEntry(const std::string& title) {
    const ObjectPtr book = LocalDatabaseProt::getUserBookRoot(bookName());
    const ObjectPtr entry = makeObject("Type=Document\nDocumentType=text\nTitle=" + title +
                                           "\nKELVOType=USERBOOK\nMimeType=text/utf\n",
                                       &protocol());
    return book && entry->insert(book, {}, "@1" + title + "@0 liegt in der Hand\n");
}

// Puts an anchor on the first entry of WBFREMD and copies it into the bookmarks, but only if the
// first step succeeded. The book must be in the book list, which is why both targets write it
// there.
bool addBookmark() {
    // With false the name serves as a kind within the attributes; bookmarks() passes true and uses
    // the result as an object's id.
    const std::string kind = protocol().hyperRootChildName(CollectionType::BOOKMARK, false);
    const ObjectPtr article = makeObjectById("0x00000001@WBFREMD");
    const ObjectPtr anchor = makeObject(
        "\nType=Anchor\nTAnchor=Dest\nLinkType=" + kind + "\nTitle=Marke\nKELVOType=" + kind +
            "\nSrc=0x00000001@WBFREMD\nPosition=0x00000004 0x00000009\n",
        &protocol());
    return anchor->insert(article) && anchor->copyTo(bookmarks());
}

/// What a reader does with the files: adds an entry and a bookmark, renames and deletes.
void change() {
    // The results of both calls are ignored, since a damaged file may well make them fail.
    addEntry("Mast");
    addBookmark();
    for (const ObjectPtr& folder : {bookmarks(), LocalDatabaseProt::getUserBookRoot(bookName())}) {
        // The dictionary may be missing, which gives a null folder and skips the round.
        const ObjectPtr first = folder ? folder->myChildren()[0] : ObjectPtr();
        if (!first) continue;
        objectTarget(first);
        // Renaming has to come first, as the entry is erased right after it.
        first->modifyAttribute("Title", "Title=Neu", true);
        first->erase();
    }
}

/// A backup or an exported dictionary, whose contents are then read and changed.
class BackupTarget : public Target {
public:
    // The list names a single book and no dictionary of the user's, so a dictionary in a run comes
    // from the input. It is written before remember(), which makes it part of the state that
    // restore() returns to.
    BackupTarget() {
        support::writeFile(Library::dataPath("all_ld.ml"), "32 wbfremd.ld\n");
        library_.remember();
    }

    std::vector<std::string> seeds() override {
        std::vector<std::string> seeds;
        {
            // The engine's block ends before restore(), so the files are not exchanged under a
            // running engine.
            const Engine engine;
            require(addBookmark() && Backup::backupPersonalData(path_), "a backup is written");
            // All three seeds are written to the same path, so each is read before the next one
            // replaces it.
            seeds.push_back(readFile(path_));

            // Creating a book changes the set of books and is enclosed by startInstall() and
            // endInstall(), as is the import in run().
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
            // The contents are read first, while they are still as the file brought them, and
            // changed afterwards.
            engine.read(bookName());
            change();
        }
        // Reports what the run changed. Besides the user's folders only the book list may be among
        // it, as an imported dictionary has to be entered there.
        for (const std::string& path : library_.restore()) {
            require(path.starts_with(support::homePath()) || path == Library::dataPath("all_ld.ml"),
                    "only the user's own files are replaced");
        }
    }

private:
    Library library_;
    const std::string path_ = support::homePath("received");
};

/// One of the files that the program reads from the user's folders at start, or when the user
/// opens them, named by the input's first byte.
class UserFilesTarget : public Target {
public:
    UserFilesTarget() {
        // Both books are needed, since the histories and bookmarks below refer to entries of each.
        support::writeFile(Library::dataPath("all_ld.ml"), "30 wb.ld\n32 wbfremd.ld\n");
        library_.remember();
    }

    // Most seeds are files that the program writes itself: they are filled and saved under an
    // engine, then collected by kind. Handwritten ones follow, for forms that this does not
    // produce.
    std::vector<std::string> seeds() override {
        std::vector<std::string> seeds;
        {
            const Engine engine;
            require(addBookmark(), "a bookmark is made");
            ObjectPtr entry = makeObjectById("0x00000001@WB");
            theGlobalHistory()->add(entry);
            theGlobalHistory()->add(makeObjectById("0x00000002@WBFREMD"));
            LocalHistory tab(kSteps);
            tab.add(entry);
            tab.add(makeObjectById("0x00000003@WB"));
            tab.add(makeObjectById("0x00000002@WB"));
            // Going back one step before saving leaves the position inside the list, so the file
            // has entries on both sides of it.
            tab.undo();
            require(tab.save(kTabHistory), "a tab's history is saved");
            theGlobalHistory()->saveExternCollection();
            COptionsSearch options;
            options.setFullTextSearch(true);
            require(theGlobalSearchResult()->add(
                        QueryObject::query("Haus | Wasser", options, true, false, false, false)),
                    "a search is kept");
            theGlobalSearchResult()->saveExternCollection();
            globalKelvoOptions()->WriteOptions();
            // The settings are closed before the files are collected, so that the settings file is
            // complete when it is read.
            deinitSettings();
        }
        for (const auto& [letter, path] : kinds()) {
            // Not every kind needs to have been written by the steps above; a missing one gives no
            // seed.
            if (support::exists(path)) seeds.push_back(letter + readFile(path));
        }
        // Kept apart because a hex escape takes in all the hex digits that follow: written in one
        // literal, the E of "Erst" would become part of it.
        const std::string separator = "\x96";
        seeds.push_back("Q" + ("SH?u* | T\xFCr" + separator) + "x" + separator + "y\r\n");
        seeds.push_back("MM1@map" + separator + "Karte\nM7@map" + separator + "\n");
        seeds.push_back("FF 1\nB WB\nD0x00000001@wb" + separator + "Erst\nD0x7fffffff@wb\n");
        seeds.push_back(
            "S[tolvane]\nDefaultOptions\\OptionsSearch=147217 3 4 0 0 Bild 0 1 20\n"
            "database\\host=/nowhere\nSettings\\uilang=\"en\"\n");
        library_.restore();
        return seeds;
    }

    void run(std::string_view input) override {
        if (input.empty()) return;
        // Held in a variable, as the iterator found below points into it until the file is
        // written.
        const auto all = kinds();
        const auto found = std::ranges::find(all, input.front(), &Kind::letter);
        if (found == all.end()) return;

        // The old settings are closed before the file is written and opened again after it.
        // Otherwise values in memory could hide the new file or be saved over it.
        deinitSettings();
        support::writeFile(found->path, input.substr(1));
        initSettings("", "tolvane");
        {
            Engine engine;
            globalKelvoOptions()->ReadOptions();
            getDatabasePath();
            // Each collection is loaded from its file and looked at before anything is added to
            // it.
            for (ExternCollection* collection : std::initializer_list<ExternCollection*>{
                     theGlobalHistory(), theGlobalSearchResult(), theGlobalAllMaps()}) {
                if (!collection) continue;
                collection->loadExternCollection();
                lookAtChildren(collection->myChildren());
            }
            readTabHistory();
            // The bookmark's entry, with the annotations that the personal database has on it.
            const ObjectPtr annotated = makeObjectById("0x00000001@WBFREMD");
            objectTitle(annotated);
            LocalDatabaseProt::getNewAnchorList(annotated, CollectionType::NONE);
            if (const ObjectPtr marks = bookmarks()) lookAtChildren(marks->myChildren());
            // Comes after all the reading, because it erases the first entry and the first
            // bookmark.
            change();

            // What was loaded is now added to and saved, so the writing code works on contents
            // that came from the input.
            theGlobalHistory()->add(makeObjectById("0x00000001@WB"));
            theGlobalHistory()->saveExternCollection();
            COptionsSearch options;
            options.setFullTextSearch(true);
            require(theGlobalSearchResult()->add(
                        QueryObject::query("Haus | Wasser", options, true, false, false, false)),
                    "a search is kept");
            theGlobalSearchResult()->saveExternCollection();
            globalKelvoOptions()->WriteOptions();
        }
        // Closes the settings after the engine is gone and before restore(), so nothing is saved
        // over the restored files.
        deinitSettings();
        for (const std::string& path : library_.restore()) {
            require(path.starts_with(support::homePath()) || path == Library::dataPath("all_ld.ml"),
                    "only the user's own files are changed");
        }
    }

private:
    struct Kind {
        char letter;
        std::string path;
    };

    static constexpr int kSteps = 20;
    static constexpr const char* kTabHistory = "tabhistory000.dat";

    // The letters must differ, as the first match is taken. The paths are those that the program
    // itself reads, so a changed file name there has to be changed here too.
    static std::vector<Kind> kinds() {
        const auto personal = [](const char* name) {
            return support::homePath(".tolvane/data/").append(name);
        };
        return {{'S', support::homePath(".config/QARL/tolvane.ini")},
                {'H', personal("history.dat")},
                {'Q', personal("searches.dat")},
                {'M', personal("AllMaps.dat")},
                {'F', personal("map_1.dat")},
                {'T', personal(kTabHistory)},
                {'P', personal("kelvo.pco")},
                {'U', personal("kelvo.utf")},
                {'K', personal("kelvo.ki")},
                {'I', personal("kelvo.fi")},
                {'D', personal("kelvo.ld")}};
    }

    static void lookAtChildren(const ObjectList& children) {
        // Ten children give three rounds, an empty list none.
        for (int index = 0; index < std::min(children.count(), 3); ++index) {
            const ObjectPtr& child = children[index];
            if (!child) continue;
            child->Title();
            objectTarget(child);
            // The grandchildren are fetched but not entered, so a folder that contains itself
            // cannot lead to endless descent.
            if (child->isCollection()) child->myChildren();
        }
    }

    static void readTabHistory() {
        LocalHistory tab(kSteps);
        // A history that does not load is left as it is and not written again.
        if (!tab.load(kTabHistory)) return;
        objectTitle(tab.getCurrent());
        tab.undo();
        tab.redo();
        // This entry belongs to WB, so it is not among those that the next line removes by the
        // book's name, WBFREMD.
        tab.add(makeObjectById("0x00000002@WB"));
        tab.removeReferencesToObjects("WBFREMD");
        tab.save(kTabHistory);
    }

    Library library_;
};

}  // namespace

std::unique_ptr<Target> makeBackupTarget() {
    return std::make_unique<BackupTarget>();
}

std::unique_ptr<Target> makeUserFilesTarget() {
    return std::make_unique<UserFilesTarget>();
}

}  // namespace fuzz
