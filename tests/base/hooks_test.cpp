/*
 * Exercises the hooks through which the program reaches its replaceable parts: the factories
 * behind databaseFactory() and its siblings, and the services set with install(). The factory is
 * shared by the whole program, so a test that swaps it has to leave the earlier one in place.
 * Message calls are caught by RecordedPrompts, and the book and update cases install small local
 * services whose answers the factory then uses.
 */
#include <gmock/gmock.h>

#include "base/hooks/applicationspecificfactory.h"
#include "base/hooks/bookservices.h"
#include "base/hooks/updateservices.h"
#include "base/messages/appstrings.h"
#include "bookmaker/packwriters.h"
#include "storage/packed/filesystem.h"
#include "support/configuration.h"
#include "support/recordedprompts.h"
#include "support/testfactory.h"

// The hooks only pass an object on, and this program does not link the object model.
class ObjectPtr {};

namespace {

using testing::ElementsAre;

// The hooks are set up before any static object that can name them.
const int versionSeenBeforeMain = databaseFactory()->programVersion();

TEST(Hooks, AnswerBeforeMainAndAreNullWithoutAFactory) {
    EXPECT_EQ(versionSeenBeforeMain, 410);

    ApplicationSpecificFactory* const edition = factoriesPointer();
    ApplicationSpecificFactory::setInstance(nullptr);
    EXPECT_FALSE(databaseFactory() || messageFactory() || zmdCDsFactory() || utilsFactory() ||
                 textviewerFactory());
    ApplicationSpecificFactory::setInstance(edition);
}

TEST(Hooks, OutliveAFurtherHolderAndAFurtherFactory) {
    const ApplicationSpecificFactory* const edition = factoriesPointer();
    {
        const FactoryIncluder holder;
        // Constructing a second factory makes it the current one, and its end brings the first one
        // back. The end of the extra holder must not take the factory away.
        support::TestFactory other;
        other.symbolFonts = 2;
        EXPECT_EQ(textviewerFactory()->ucsFonts(), 2);
    }
    EXPECT_EQ(factoriesPointer(), edition);
    EXPECT_EQ(textviewerFactory()->ucsFonts(), 0);
}

TEST(MessageHooks, FormatOnlyWhenThereAreArguments) {
    support::RecordedPrompts prompts;
    MessageFactory& messages = *messageFactory();
    const std::string longText(20000, 'x');

    // Without arguments the text is taken as it stands, so %s and %n are not read as conversions.
    messages.ErrorMsg("100%s %n");
    // An inserted %s is not expanded again, and in the next call the argument that is missing for
    // the second %s gives nothing.
    messages.messageBox("%s, %s und %s", kMessageOk, "a", "%s", "c");
    messages.messageBox("%s|%s", "Titel", kMessageOk, "a");
    // This form appends its second argument to the text and does not fill in the %d.
    messages.ErrorMsg("Fehler %d: ", -7);
    messages.ErrorMsg(longText.c_str(), "!");
    messages.InfoMessage(150u);
    messages.FatalMessage(987654u);

    EXPECT_THAT(prompts.texts(), ElementsAre("100%s %n", "a, %s und c", "a|", "Fehler %d: -7",
                                             longText + '!', loadString(150), ""));
    EXPECT_EQ(prompts.boxes[0].caption, loadString(151));
    EXPECT_EQ(prompts.boxes[0].caption, utilsFactory()->defaultMsgCaption());
    EXPECT_EQ(prompts.boxes[2].caption, "Titel");
    EXPECT_EQ(prompts.boxes[5].icon, UserPrompts::Icon::Information);
    EXPECT_EQ(prompts.boxes[6].icon, UserPrompts::Icon::Error);
}

TEST(DatabaseHooks, MountTheFileSystemOfAnObjectsBook) {
    struct : BookServices {
        std::string baseName;
        std::string fileSystemName(const ObjectPtr&) override { return baseName; }
    } books;
    BookServices::install(&books);
    const std::string folder = support::useDataDirectory() + "/data/";
    support::makeFolder(folder);
    ASSERT_TRUE(bookmaker::writeFileSystem(folder + "packed.bof", {{"a.bmp", "one"}}));
    ASSERT_TRUE(bookmaker::writeFileSystem(folder + "plain.fsd", {{"a.bmp", "two"}}));

    // The answer does not depend on the file being there: GONE gives true, yet a.bmp is not found.
    const struct {
        const char* baseName;
        bool answer;
        bool found;
    } cases[] = {
        {"*PACKED", true, true}, {"PLAIN", true, true}, {"GONE", true, false}, {"", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baseName);
        books.baseName = c.baseName;
        C_FileSystem fileSystem;
        EXPECT_EQ(databaseFactory()->mountFileSystem(fileSystem, ObjectPtr(), "a.bmp"), c.answer);
        EXPECT_EQ(fileSystem.FindFile("a.bmp"), c.found);
    }
}

TEST(DatabaseHooks, CountAHundredMillionEntryPointsAsUpdated) {
    struct : TolvaneFactory {
        unsigned start = 0;
        unsigned updateDataStartEntrypoint() const override { return start; }
    } edition;

    EXPECT_TRUE(edition.isUpdatedEntry(99'999'999));
    EXPECT_FALSE(edition.isUpdatedEntry(100'000'000));
    edition.start = 0xFFFFFF00;
    EXPECT_TRUE(edition.isUpdatedEntry(0xFFFFFF00));
    // The range that starts at 0xFFFFFF00 must not wrap round to small numbers: in 32 bits 5 minus
    // the start is 261, well below the hundred million.
    EXPECT_FALSE(edition.isUpdatedEntry(5));
}

TEST(DatabaseHooks, KeepTheLastUpdateDateWhenItsSourceIsGone) {
    struct Updates : UpdateServices {
        std::optional<Date> lastUpdateDate() override { return Date{2004, 3, 9}; }
    };
    TolvaneFactory edition;

    // The qualified name calls DatabaseFactory's own function, not an override of it.
    EXPECT_STREQ(edition.DatabaseFactory::lastUpdateDate(), "");
    {
        Updates updates;
        UpdateServices::install(&updates);
        EXPECT_STREQ(edition.DatabaseFactory::lastUpdateDate(), "2004-03-09");
    }
    EXPECT_FALSE(UpdateServices::current().lastUpdateDate());
    // The services ended with the block above, so this is the text kept from the last call that
    // had a date.
    EXPECT_STREQ(edition.DatabaseFactory::lastUpdateDate(), "2004-03-09");
}

}  // namespace
