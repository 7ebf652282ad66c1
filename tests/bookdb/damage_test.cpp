/*
 * Damages or replaces files of a sample library and of the personal data, uses the books and
 * checks which messages appear and which titles are still found. The usual path is a fresh
 * library, a change to one file, then loading, searching and reading titles, with every message
 * recorded on the way. The damage reporter is built on the database, so it is created after it and
 * dropped before it. Damage to an installed book must lead to advice to reinstall, damage to
 * personal data to advice to restore a backup.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "base/util/ascii.h"
#include "bookdb/registry/bookdamage.h"
#include "bookdb/userbook/userbookfiles.h"
#include "searchtest.h"
#include "storage/hierarchy/specialtitles.h"
#include "support/recordedprompts.h"
#include "support/samplelibrary.h"
#include "support/sandbox.h"

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

namespace {

/// A damaged file of the dictionary, and how the message names it.
struct Damage {
    const char* file;
    // Edits the whole content of the file in memory; the fixture writes the result back.
    std::function<void(std::string&)> change;
    // Part of the expected message. Empty means that only the titles are checked and the messages
    // are left open.
    std::string said;
};

/// What takes a file's place.
struct Replacement {
    const char* what;
    std::function<void(const std::string& path)> replace;
};

// In each case no regular file is left under the name. The pipe is the trickiest: a plain blocking
// open for reading would wait for a writer and hang the test.
const Replacement kUnopenableFiles[] = {
    {"nothing", [](const std::string& path) { std::filesystem::remove(path); }},
    {"a folder",
     [](const std::string& path) {
         // The file has to go first, because its name is still taken.
         std::filesystem::remove(path);
         support::makeFolder(path);
     }},
    {"a named pipe",
     [](const std::string& path) {
         std::filesystem::remove(path);
         ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
     }},
};

// Inverting is sure to change each of the first four bytes, whatever they hold: 0x41 becomes 0xBE.
// A shorter file is inverted as far as it goes, and an empty one stays empty.
void flipHeader(std::string& bytes) {
    for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(~bytes[i]);
}

class DamagedBook : public SearchTest {
protected:
    void SetUp() override { root_ = support::useSampleLibrary(); }

    void damage(const char* file, const std::function<void(std::string&)>& change) {
        const std::string path = root_ + "/data/" + file;
        std::string bytes = support::readFile(path);
        change(bytes);
        support::writeFile(path, bytes);
    }

    /// Loads the books and uses what the dictionary has: its list of headwords, both indexes and
    /// the titles of all its entries, twice.
    void use() {
        // Loads anew each time, so a change made to the files beforehand is seen even if a
        // database was already open.
        load();
        const int id = support::sampleBook("WB").source.id;
        // The second pass meets the same damage again, which shows whether a message is repeated.
        // It also doubles titles_, so lists are comparable only between complete runs of this
        // method.
        for (int pass = 0; pass < 2; ++pass) {
            search("Hund");
            search("Meer", kFullText);
            for (const auto& entry : support::sampleBook("WB").entries) {
                S_result hit(kTextData, id, entry.entryPoint);
                titles_.push_back(database_->getTitle(&hit));
            }
        }
    }

    /// A fresh library, changed before the books are used.
    void restart(const std::function<void()>& change) {
        // The reporter goes before the database it was built on, and both go before their files
        // are deleted.
        damage_.reset();
        database_.reset();
        std::filesystem::remove_all(root_);
        // Called by hand to lay out the library again; it also sets root_, which change may
        // already use.
        SetUp();
        // Messages and titles of the previous run are dropped here, so what the test sees
        // afterwards comes from change and use alone.
        prompts_.boxes.clear();
        titles_.clear();
        change();
        use();
    }

    /// What the hierarchy lost, the entries' own text gives, with the source of a copied entry
    /// behind its title, as the hierarchy has it; never a made-up title.
    void expectTitles(const std::vector<std::string>& intact) const {
        EXPECT_THAT(titles_, Not(Contains("Tolvane Eintrag")));
        // Has to stop on a mismatch, since the loop below indexes both lists.
        ASSERT_EQ(titles_.size(), intact.size());
        // Special markers and trailing blanks may differ between a title from the hierarchy and
        // one from the entry's text, so both are taken off before comparing.
        const auto shown = [](std::string_view title) {
            return ascii::trimmedRight(withoutSpecialMarkers(title));
        };
        for (std::size_t i = 0; i < titles_.size(); ++i)
            EXPECT_EQ(shown(titles_[i]), shown(intact[i])) << i;
    }

    std::string root_;
    support::RecordedPrompts prompts_;
    // Built on database_, which belongs to the base class and so outlives this member. Code that
    // resets the database by hand must reset this first.
    std::optional<BookDamage> damage_;
    std::vector<std::string> titles_;

    /// As the program does: what loading finds damaged is said too.
    void load() {
        // Must come before emplace, which destroys the old database.
        damage_.reset();
        database_.emplace();
        // Set up before the collection is read, or damage found during loading would go
        // unreported.
        damage_.emplace(*database_);
        // Loading has to succeed even with a damaged book in the collection. A failure leaves only
        // this method; the caller carries on.
        ASSERT_TRUE(database_->GetLexiconCollection(HighLevelDataBase::CollectionFile()));
    }
};

// The baseline for the other tests: with whole files, searches and titles give no message, so a
// message elsewhere comes from the damage.
TEST_F(DamagedBook, AnIntactLibrarySaysNothing) {
    use();
    EXPECT_THAT(prompts_.boxes, IsEmpty());
}

TEST_F(DamagedBook, SaysOnceWhichFileOfWhichBookIsDamaged) {
    const std::string dictionary = "Kleines deutsches Wörterbuch";
    const Damage cases[] = {
        {"wb.hic", [](std::string& bytes) { bytes.clear(); }, dictionary + " (wb.hic)"},
        {"wb.hic", flipHeader, dictionary + " (wb.hic)"},
        {"wb.hic", [](std::string& bytes) { bytes.resize(bytes.size() / 2); },
         dictionary + " (wb.hic)"},
        // Damage inside the table that reading it does not find: what it no longer lists, or
        // lists without a title, still has a title.
        {"wb.hic", [](std::string& bytes) { bytes[bytes.size() / 3] ^= 0x5a; }, ""},
        {"wb.hic",
         [](std::string& bytes) { std::fill_n(bytes.begin() + bytes.size() / 2, 256, '\0'); }, ""},
        {"wb.ki", flipHeader, dictionary + " (wb.ki)"},
        {"wb.ki", [](std::string& bytes) { bytes.resize(2048); }, dictionary + " (wb.ki)"},
        {"wb.fi", flipHeader, dictionary + " (wb.fi)"},
        {"wb.fi", [](std::string& bytes) { bytes.resize(bytes.size() / 2); },
         dictionary + " (wb.fi)"},
        {"wb.ld", [](std::string& bytes) { bytes.clear(); }, "wb.ld"},
        {"wb.ld", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }, "wb.ld"},
    };
    use();
    // A copy, because restart clears titles_ before each case.
    const std::vector<std::string> intactTitles = titles_;
    for (const Damage& test : cases) {
        SCOPED_TRACE(test.file + (" " + test.said));
        restart([&] { damage(test.file, test.change); });
        // The titles must survive damage to the hierarchy or to an index. With wb.ld, the
        // description of the book itself, they are not asked for.
        if (test.said != "wb.ld") expectTitles(intactTitles);
        if (test.said.empty()) continue;
        // One message in spite of two passes with two searches each. It also guards the access to
        // the first box below.
        ASSERT_THAT(prompts_.boxes, SizeIs(1));
        EXPECT_THAT(prompts_.boxes[0].shown(), HasSubstr(test.said));
        EXPECT_EQ(prompts_.boxes[0].caption, "Fehlermeldung Tolvane");
    }
}

TEST_F(DamagedBook, SaysThatTheTableOfContentsIsMissingAndTitlesTheEntriesFromTheirText) {
    use();
    const std::vector<std::string> intactTitles = titles_;
    for (const auto& [what, replace] : kUnopenableFiles) {
        SCOPED_TRACE(what);
        // The init-capture gives the lambda a reference to the structured binding, which C++17
        // does not let it capture directly. That is sound because restart runs the lambda before
        // it returns.
        restart([&, &replace = replace] { replace(root_ + "/data/wb.hic"); });
        expectTitles(intactTitles);
        // The whole text is compared, and as the only message: a missing file, a folder and a pipe
        // must all read the same to the user.
        EXPECT_THAT(prompts_.shownTexts(),
                    ElementsAre("Teile des Buches Kleines deutsches Wörterbuch (wb.hic) konnten "
                                "nicht geöffnet werden. Installieren Sie das Buch neu."));
    }
}

TEST_F(DamagedBook, SendsTheUserToABackupForDamagedPersonalDataAlone) {
    // Expects exactly one message that names the file in brackets and points to restoring the
    // backup, with no word of installing.
    const auto restored = [](const char* file) {
        return ElementsAre(AllOf(HasSubstr(std::string(" (") + file + "), sind beschädigt"),
                                 HasSubstr("Menüpunkt Datei/Persönliche Daten wiederherstellen"),
                                 Not(HasSubstr("Installieren"))));
    };
    // A book, a dictionary that the list names under a network id, and the station's database,
    // whose damage lasts, for it lies outside the library.
    for (const char* file : {"wb.ki", "nuserbk0.ki", "kelvo.ki"}) {
        SCOPED_TRACE(file);
        damage_.reset();
        database_.reset();
        std::filesystem::remove_all(root_);
        SetUp();
        load();
        // The files must exist before the book is added. Replace makes nuserbk0 whole again in
        // each round; nothing here does so for kelvo.ki, which therefore has to stay last in the
        // loop's list.
        ASSERT_TRUE(
            userbook::createLDFile("nuserbk0", "nuserbk0", "Netzbuch", "") &&
            userbook::createIndexAndDataFiles("nuserbk0", userbook::ExistingFiles::Replace) &&
            database_->AddLexicon("20 nuserbk0.LD"));
        // Only wb.ki lies in the library; the other two are in the data folder under the home
        // directory and are overwritten with 2048 zero bytes.
        if (std::string_view(file) == "wb.ki") {
            damage(file, flipHeader);
        } else {
            support::writeFile(support::homePath(std::string(".tolvane/data/") + file),
                               std::string(2048, '\0'));
        }
        // Messages from setting up do not count. The use that follows reloads everything and so
        // meets the damaged file afresh.
        prompts_.boxes.clear();
        use();
        if (std::string_view(file) != "wb.ki") {
            EXPECT_THAT(prompts_.shownTexts(), restored(file));
        } else {
            EXPECT_THAT(prompts_.shownTexts(),
                        ElementsAre("Teile des Buches Kleines deutsches Wörterbuch (wb.ki) konnten "
                                    "nicht geöffnet werden. Installieren Sie das Buch neu."));
        }
    }
}

TEST_F(DamagedBook, SaysThatARecordFileOfPersonalDataIsDamagedAndWritesNoNoteWhereNoneIsKept) {
    // Pairs each record file with the id of its book; 10 is the user book that each round creates.
    const std::pair<const char*, int> stores[] = {{"kelvo.pco", bookid::kStationDatabase},
                                                  {"userbk0.pco", 10}};
    std::vector<Replacement> replacements(std::begin(kUnopenableFiles), std::end(kUnopenableFiles));
    // Two more cases that do open. The zeros keep the file's old length, which is read before
    // writing begins. The null device reads as empty and swallows what is written, so a note put
    // there would be lost without an error.
    replacements.insert(replacements.begin(),
                        {{"zeros, as a crash may leave",
                          [](const std::string& path) {
                              support::writeFile(path,
                                                 std::string(support::readFile(path).size(), '\0'));
                          }},
                         {"a link to the null device", [](const std::string& path) {
                              std::filesystem::remove(path);
                              std::filesystem::create_symlink("/dev/null", path);
                          }}});
    for (const auto& [file, id] : stores) {
        for (const auto& [what, replace] : replacements) {
            SCOPED_TRACE(std::string(file) + " replaced by " + what);
            // The personal data lies outside root_, so restart would leave the last round's
            // replaced file in place.
            std::filesystem::remove_all(support::homePath(".tolvane"));
            restart([] {});
            ASSERT_TRUE(database_->createUserBook("Eigenes", "", 0, false));
            load();
            // Both books get a record, so both files exist with content. Only one is replaced
            // afterwards, and just that one may be named.
            for (const int book : {bookid::kStationDatabase, 10}) {
                auto handle = database_->init_write(book, kRecordFile);
                // Data comes before key, and end_write takes over the handle. The chain stops at
                // the first failure, so the handle is not moved after a failed write.
                ASSERT_TRUE(handle && database_->write_data(*handle, "Title=Alt\n\n") &&
                            database_->write_key(*handle, "ALT") &&
                            database_->end_write(std::move(handle)));
            }
            replace(support::homePath(std::string(".tolvane/data/") + file));
            prompts_.boxes.clear();
            use();
            // A file that is not found is named as it was looked for, in capitals.
            ASSERT_THAT(prompts_.shownTexts(),
                        ElementsAre(AllOf(HasSubstr("), sind beschädigt"),
                                          HasSubstr("Datei/Persönliche Daten wiederherstellen"))));
            // Both sides are put in capitals, the word after the file name included, since the
            // name may appear in either case.
            EXPECT_THAT(ascii::uppered(prompts_.boxes[0].shown()),
                        HasSubstr(" (" + ascii::uppered(file) + "), SIND"));
            // Zeros take what comes behind them; anything else would keep nothing.
            EXPECT_EQ(database_->init_write(id, kRecordFile) != nullptr,
                      std::string_view(what).starts_with("zeros"));
        }
    }
}

}  // namespace
