/*
 * Runs searches, reading and browsing on the sample library's book WB with an update installed
 * over it. The fixture's setup puts the files in place, loads the database from them and limits
 * searches to WB. The tests then compare hits as pairs of book id and entry point, telling an
 * entry's published number from the one the update gives it. Tests that alter a file or an edition
 * flag afterwards load again where the database has to see the change.
 */
#include <filesystem>

#include "base/strings/printf.h"
#include "bookdb/searchtest.h"
#include "bookdb/update/updateinfo.h"
#include "storage/index/keyedfile.h"
#include "storage/packed/filesystem.h"
#include "storage/packed/packedfilesystem.h"
#include "support/samplelibrary.h"

namespace {

using support::sampleUpdate;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kDictionary = 30;

class UpdatedBook : public SearchTest {
protected:
    // The order matters: the update goes into the library's folder, load() reads what lies there,
    // and the search domain belongs to the database object that load() has just made.
    void SetUp() override {
        root_ = support::useSampleLibrary();
        support::installSampleUpdate();
        load();
        database_->SetSearchDomainToOneLexicon("WB");
    }

    static Entry published(std::string_view title) {
        return {kDictionary, support::sampleEntry("WB", title).entryPoint};
    }
    // The title must be one that the sample update contains, since the result of find() is
    // dereferenced unchecked.
    static Entry updated(std::string_view title) {
        return {kDictionary, sampleUpdate().find(title)->entryPoint};
    }

    /// The titles from that entry on, without those that the update hides.
    std::string walk(std::string_view from, int steps, bool backward) {
        const C_KelvoBaseHierarchy& contents = *database_->hierarchy(kDictionary);
        HitPtr hit = HitPtr::make({kTextData, kDictionary, published(from).second});
        std::string titles;
        // The current hit is both the starting point and the place for the result, so each round
        // moves on from the last. Running out of entries ends the walk early, with fewer titles
        // than steps.
        while (steps > 0 && (backward ? database_->getPrevEntry(hit.get(), hit)
                                      : database_->getNextEntry(hit.get(), hit))) {
            // Leaves `steps` as it is, so a hidden entry costs no step: one step from "dunkel" has
            // to yield "Ebbe" even if hidden entries lie between.
            if (contents.getInternalFlags(contents.findNode(hit->value)) == kNodeDeleted) continue;
            titles += database_->getTitle(hit.get()) + ' ';
            --steps;
        }
        return titles;
    }

    std::string root_;
};

TEST_F(UpdatedBook, HasItsEntriesFoundAndRead) {
    for (const bookmaker::UpdatedEntry& entry : sampleUpdate().entries) {
        // Built straight from the entry point, so that reading the text and title is checked
        // independently of the search.
        S_result hit(kTextData, kDictionary, entry.entryPoint);
        EXPECT_THAT(search(entry.source.title), testing::Contains(updated(entry.source.title)));
        EXPECT_STREQ(database_->getEntryData(&hit), entry.markup.c_str());
        EXPECT_EQ(database_->getTitle(&hit), entry.source.title);
    }
    EXPECT_THAT(search("\"elektrischen Strom\"", kFullText), ElementsAre(updated("Windrad")));
    EXPECT_EQ(search(":UPDATE").size(), sampleUpdate().entries.size());
    EXPECT_EQ(database_->findBook(kDictionary)->updateInfo->getLastUpdateDate().month, 3);
}

// The first round uses the update as installed, the second one in which the text of "Maus" moves
// twice. Both must give the latest entry point alone, and "Durst" must stay unfound.
TEST_F(UpdatedBook, FindsOnlyTheLatestTextHoweverOftenItMoved) {
    const std::string path = root_ + "/data/wb_upd.upd";
    const std::string move = formatted("PHYS-CHG:%u ", published("Maus").second);
    for (const bool twice : {false, true}) {
        SCOPED_TRACE(twice);
        if (twice) {
            std::string lines = support::readFile(path);
            // Splits one move into two: "PHYS-CHG:old new" becomes "PHYS-CHG:old 199999999"
            // followed by "PHYS-CHG:199999999 new". The final target stays the same but is now
            // reached through a stage in between.
            lines.insert(lines.find(move) + move.size(), "199999999\nPHYS-CHG:199999999 ");
            support::writeFile(path, lines);
            // A new database is needed for the rewritten file to count.
            load();
        }
        EXPECT_THAT(search("Maus"), ElementsAre(updated("Maus")));
        EXPECT_THAT(search("Maus Nagetier", kFullText), ElementsAre(updated("Maus")));
        EXPECT_THAT(search("Durst"), IsEmpty());
    }
}

TEST_F(UpdatedBook, FindsChangedAndNewEntriesWithinEarlierHits) {
    for (const char* title : {"Maus", "Windrad"}) {
        for (const SearchMode& mode : {SearchMode{}, kFullText}) {
            // The hit list is handed over to the database as the new search domain, so it has to
            // be made afresh for each mode.
            database_->SetSearchDomainOneSearchResult(listFor(title));
            EXPECT_THAT(search(title, mode), ElementsAre(updated(title))) << mode.fullText;
        }
    }

    // Also by a headword that only the book's own index has.
    ASSERT_TRUE(keyed_file::create(root_ + "/data/wb_upd.ki", kPlainIndex));
    // Listed again now that the update's index has been replaced, so that the domain comes from
    // the same state of the files as the search.
    database_->SetSearchDomainOneSearchResult(listFor("Maus"));
    EXPECT_THAT(search("Maus"), ElementsAre(updated("Maus")));
}

TEST_F(UpdatedBook, KeepsTheHitsOfAnUpdateFieldSearchAsFound) {
    const std::size_t count = sampleUpdate().entries.size();
    // The field string holds the same condition twice, joined by the byte 0x95; the hex escape
    // ends there because "U" is no hex digit. With an empty query each entry is expected twice, so
    // duplicates are not merged, while the query "Windrad" gives its entry once.
    options_.setFieldString("UPDATE=0\x95UPDATE=0");
    EXPECT_EQ(search("").size(), 2 * count);
    EXPECT_THAT(search("Windrad"), ElementsAre(updated("Windrad")));
}

TEST_F(UpdatedBook, ListsThemInTheirPlaces) {
    EXPECT_EQ(walk("Chor", 3, false), "Computer Container Dach ");
    EXPECT_EQ(walk("Dach", 3, true), "Container Computer Chor ");
    EXPECT_EQ(walk("Mauer", 2, false), "Maus Meer ");
    EXPECT_EQ(walk("Meer", 2, true), "Maus Mauer ");
    EXPECT_EQ(walk("dunkel", 1, false), "Ebbe ");

    const C_KelvoBaseHierarchy& contents = *database_->hierarchy(kDictionary);
    // Gives the entry point of the node that a typed text leads to. The text may be a mere
    // beginning, as "COM" for "Computer", and a hidden title leads on to the next visible one, as
    // "DURST" to "Ebbe".
    const auto firstFrom = [&](std::string_view text) {
        return contents.getEntrpt(
            contents.findDocumentNode(text, {}, C_KelvoBaseHierarchy::kMainSection));
    };
    EXPECT_EQ(firstFrom("COM"), updated("Computer").second);
    EXPECT_EQ(firstFrom("MAUS"), updated("Maus").second);
    EXPECT_EQ(firstFrom("DURST"), published("Ebbe").second);
}

TEST_F(UpdatedBook, SearchesBothIndexesAsOneInTheMultimediaEdition) {
    // The flag is set before load(), so that the database is built under it. The new database has
    // no search domain from the setup, hence the call after it.
    edition_.multimediaFeatures = true;
    load();
    database_->SetSearchDomainToOneLexicon("WB");

    // A changed entry keeps the number that it was published under.
    EXPECT_THAT(search("Zeiger Computer", kFullText), ElementsAre(published("Maus")));
    EXPECT_THAT(search("*echenanlage", kFullText), ElementsAre(updated("Computer")));
    EXPECT_THAT(search("Durst"), IsEmpty());
}

// The book's lexicon of keys knows nothing of the keys that its update brings.
TEST_F(UpdatedBook, FindsTheKeysOfTheUpdateForALeadingWildcard) {
    // Makes sure that the book does come with this file; without it the searches below could
    // succeed without showing that the update's keys are found beside it.
    ASSERT_TRUE(std::filesystem::exists(root_ + "/data/wb.fsk"));
    database_->SetSearchDomainToOneLexicon("WB");
    // The patterns differ in form: a leading wildcard alone, one with "?" in place of the "a", and
    // one open at both ends.
    for (const char* pattern : {"*echenanlage", "*echenanl?ge", "*chenanlag*"})
        EXPECT_THAT(search(pattern, kFullText), ElementsAre(updated("Computer"))) << pattern;
}

TEST_F(UpdatedBook, ComesInAnArchiveWithTheSameFiles) {
    const std::string folder = support::sandboxPath("download");
    support::makeFolder(folder);
    PackedFileSystem archive;
    ASSERT_TRUE(archive.unpack(support::sampleUpdateArchive(), folder));
    EXPECT_EQ(archive.getInfoString(), "2026-03-01");
    EXPECT_EQ(archive.getFirstFileName(), "WBU.bof");

    C_FileSystem container;
    ASSERT_TRUE(container.Mount(folder + "/wbu.bof", folder + "/wbu.fsi", true));
    for (const std::string extension : {".ki", ".fi", ".bof", ".idx", ".upd"}) {
        ASSERT_TRUE(container.FindFile("WB_upd" + extension)) << extension;
        // The size is that of the file FindFile() has just selected, so the look-up must come
        // first.
        std::string bytes(container.FileSize(), '\0');
        container.Read(bytes.data(), bytes.size());
        EXPECT_EQ(bytes, support::readFile(root_ + "/data/wb_upd" + extension));
    }
}

}  // namespace
