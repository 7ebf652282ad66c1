/*
 * Gives tests of user dictionaries a way to add entries, search one book and compare the user's
 * files before and after a step. Entries go through the real editing logic, with its messages
 * counted and its display update left empty. Searches go through the native protocol, with the
 * options written into the query. Failures while adding are recorded as test failures, and the
 * helpers still return.
 */
#pragma once

#include <filesystem>
#include <map>

#include "config/options/optionssearch.h"
#include "facade/objects/entrytext.h"
#include "personal/editor/qtrich2utf.h"
#include "personal/editor/utfeditlogic.h"
#include "personalareatest.h"

/// Adds the entries of user dictionaries, and a look at the user's files.
class UserBookTest : public PersonalAreaTest {
protected:
    using Texts = std::vector<std::string>;
    using Files = std::map<std::string, std::string>;

    struct Editor : UtfEditLogic {
        using UtfEditLogic::UtfEditLogic;
        void errorMessage(TextRef) override { ++messages; }
        void updateDisplayedUserBooks() override {}
        int messages = 0;
    };

    /// With the book list of that role, which gets the administrator's dictionaries.
    void becomeAdministrator() {
        // The base class takes the role first. Then the program is stopped, so that the empty
        // network list exists before the start that reads it.
        PersonalAreaTest::becomeAdministrator();
        stop();
        support::writeFile(support::sandboxPath("app/data/net_ld.ml"), "");
        start("hglocal://net_ld.ml");
    }

    static std::string bookList() { return support::sandboxPath("app/data/all_ld.ml"); }

    // Null if no such book is loaded, which tests use to check that one is absent.
    static ObjectPtr book(int number) {
        return LocalDatabaseProt::getUserBookRoot(LocalDatabaseProt::newUserbookName(number));
    }

    // The title is also composed into the text, as an entry's text begins with its title. If the
    // creation fails, the test goes on with whatever entry the editor holds.
    static ObjectPtr addEntry(const ObjectPtr& parent, const std::string& title,
                              const std::string& body = "Text") {
        Editor editor;
        EXPECT_TRUE(editor.createUserBookEntry(title, composeUserEntry(title, body), parent));
        return editor.userbookEntry();
    }

    /// The texts of the hits in one dictionary.
    static Texts search(int number, const std::string& query, bool fullText = false) {
        COptionsSearch options;
        options.setSearchRange(kRangeCurrentBook);
        options.setCurrentBook(LocalDatabaseProt::newUserbookName(number));
        options.setIncrementalSearch(false);
        options.setWholeSpecials(false);
        options.setTruncatedSearch(false);
        options.setFullTextSearch(fullText);
        // Set against the full-text option, so that the two do not contradict each other.
        options.setDontFullTextSearchBWBs(!fullText);
        std::string optionsText;
        options.writeOptionsToString(&optionsText);

        Texts texts;
        // The character 1 separates the query from the options, so it must not occur in the query.
        for (const ObjectPtr& hit : HGObject::retrieveFromNativeProtocol(
                 catalogArchive(), OpenMode::KEY_QUERY, query + '\1' + optionsText)) {
            texts.push_back(objectText(hit));
        }
        return texts;
    }

    // Without a name, the data folder itself, with a slash at its end.
    static std::string personalPath(const std::string& name = {}) {
        return support::homePath(".tolvane/data/" + name);
    }

    /// By their names below the user's directory.
    static Files personalFiles() {
        // The map orders by name, so two snapshots compare equal whatever order the folder is
        // walked in. Folders are left out, so an empty one goes unnoticed.
        Files files;
        const std::string folder = support::homePath(".tolvane");
        for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
            if (file.is_regular_file())
                files[file.path().lexically_relative(folder)] = support::readFile(file.path());
        }
        return files;
    }
};
