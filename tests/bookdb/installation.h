/*
 * Gives the book tests a data directory of their own, a recorder for prompts and a database, with
 * helpers that write files, load books and list ids. A test writes its files first and then calls
 * load for one book or loadList for a whole collection; nothing is read before that.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bookdb/highleveldatabase.h"
#include "support/configuration.h"
#include "support/recordedprompts.h"
#include "support/sandbox.h"

/// An empty data directory, and a database that has not read it yet. Books are written by hand.
class Installation : public testing::Test {
protected:
    explicit Installation(const std::string& folder = support::sandboxPath("app"))
        : root(support::useDataDirectory(folder)) {}

    std::string dataPath(const std::string& name) const { return root + "/data/" + name; }
    void write(const std::string& name, std::string_view bytes) const {
        support::writeFile(dataPath(name), bytes);
    }

    /// The description "<name>.ld", with further lines before its end line.
    void describe(const std::string& name, const std::string& lines = {}) const {
        // The K line repeats the file's name, as the short name. Without further lines an empty
        // line is left before the end line: "Ka", an empty line, "E".
        write(name + ".ld", 'K' + name + '\n' + lines + "\nE\n");
    }

    bool loadList(std::string_view list) {
        write("all_ld.ml", list);
        return reload();
    }

    bool reload() {
        database.UnloadLexicons();
        return database.GetLexiconCollection(C_LexDescription::CollectionFile());
    }

    /// Describes and loads one more book.
    C_LexDescription::Book& load(int id, const std::string& name, const std::string& lines = {}) {
        // A failed step is reported but does not stop the test, so the result is then whichever
        // book the cursor stands on. The reference is to a book of the database and must not be
        // used after UnloadLexicons.
        describe(name, lines);
        EXPECT_TRUE(database.LoadLex(name + ".ld", id, false));
        EXPECT_TRUE(database.PositionToLexicon(id));
        return database.Lexicon();
    }

    std::vector<int> loadedIds() const {
        std::vector<int> ids;
        for (const auto& book : database.books())
            ids.push_back(book->id);
        return ids;
    }

    // Walks with the database's own cursor, so the current book may be another one afterwards.
    std::vector<int> activeIds(int kinds = kAllBookKinds) {
        std::vector<int> ids;
        for (bool more = database.getFirstActiveLexicon(kinds); more;
             more = database.getActiveLexicon(kinds))
            ids.push_back(database.Lexicon().id);
        return ids;
    }

    // The order of these members matters: the data directory is set and the prompts are recorded
    // before the database is built, and the database is destroyed first.
    const std::string root;
    support::RecordedPrompts prompts;
    HighLevelDataBase database;
};
