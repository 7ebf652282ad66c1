#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <stdexcept>

#include "base/util/numbers.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/registry/bookfiles.h"
#include "bookdb/tables/booktableslist.h"
#include "config/network/identificationserver.h"
#include "objects/core/objectfactory.h"
#include "protocol/localdatabaseprot.h"
#include "support/configuration.h"
#include "support/recordedcallback.h"
#include "support/recordedprompts.h"
#include "support/samplelibrary.h"
#include "support/sandbox.h"
#include "support/testfactory.h"

namespace support {

/// A test of the running engine, with stand-ins for the user and the main window. It starts on the
/// sample library; for other books override `SetUp`, write them, and call `start`.
///
/// Handles must be gone when the engine stops: one that is left keeps the protocol alive, which
/// fails the test.
class EngineTest : public testing::Test {
protected:
    void SetUp() override {
        useSampleLibrary();
        start();
    }
    void TearDown() override { stop(); }

    /// As the program's start-up does, on the data directory in use.
    void start(std::string_view url = "hglocal://all_ld.ml") {
        tables_.emplace();
        if (!makeObjectById(url)) throw std::runtime_error("the engine does not start");
        tables_->load();
    }

    /// Saves the book tables, but neither the history nor the saved searches.
    void stop() {
        callback.releaseObjects();
        tables_.reset();
        LocalDatabaseProt::closeApplicationFileSystem();
        releaseObjectModel();
        EXPECT_EQ(LocalDatabaseProt::GetProtocol(), nullptr) << "a handle has outlived the engine";
    }

    void restart() {
        stop();
        start();
    }

    /// Makes the library in use a shared installation, whose administrator writes `record` into
    /// network user book 1 (its object "0x00000003@NUSERBK1"), and starts again as a client of it
    /// from the data directory "client".
    void startAsClientOfSharedRecord(std::string_view record) {
        stop();
        const std::string shared = sandboxPath("app");
        writeFile(shared + "/KELVO.LC", std::string(40, '\0'));
        writeFile(shared + "/data/net_ld.ml", readFile(shared + "/data/all_ld.ml"));
        identifyServer.reset();
        C_IdentificationServer::setIdentifyPath(shared);
        start("hglocal://net_ld.ml");
        ASSERT_TRUE(LocalDatabaseProt::createUserBook("Firma", "", 1, false));
        stop();
        start("hglocal://net_ld.ml");
        {
            auto handle = database().init_write(21, kRecordFile);
            ASSERT_TRUE(handle && database().write_data(*handle, record));
            ASSERT_TRUE(database().end_write(std::move(handle)));
        }
        stop();

        useDataDirectory(sandboxPath("client"));
        writeFile(sandboxPath("client/data/all_ld.ml"), "0 " + shared + "/data/net_ld.ml\n");
        start();
    }

    static LocalDatabaseProt& protocol() { return *LocalDatabaseProt::GetProtocol(); }
    static HighLevelDataBase& database() { return *LocalDatabaseProt::LocalDB; }

    static ObjectPtr specialCollection(CollectionType type) {
        return makeObjectById(protocol().hyperRootChildName(type, true));
    }

    /// An entry of the sample library. The title is UTF-8.
    static std::string entryId(std::string_view book, std::string_view title) {
        return hexId(sampleEntry(book, title).entryPoint) + "@" + std::string(book);
    }
    static ObjectPtr entry(std::string_view book, std::string_view title) {
        return makeObjectById(entryId(book, title));
    }

    /// In the books' encoding; "?" for an object that cannot be built.
    static std::vector<std::string> titlesOf(const ObjectList& objects) {
        std::vector<std::string> titles;
        for (const ObjectPtr& object : objects) {
            titles.push_back(object ? object->Title() : "?");
        }
        return titles;
    }

    /// A switch that matters while books are loaded needs a `restart`.
    TestFactory edition;
    RecordedPrompts prompts;
    RecordedCallback callback;

private:
    std::optional<BookTablesList> tables_;
};

}  // namespace support
