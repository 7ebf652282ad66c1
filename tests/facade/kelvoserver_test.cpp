/*
 * Requests inline objects from a KELVOServer by name and compares the bytes with packed samples,
 * loose files or nothing at all. The fixture is also the receiver: request() clears received_,
 * hands itself to the server and returns what objectReceived() stored there, so std::nullopt means
 * that nothing was delivered. The tests lay out their files before they ask, because the folder of
 * a file decides whether it is found and which copy wins.
 */
#include "facade/kelvoserver.h"

#include <sys/stat.h>

#include "support/enginetest.h"
#include "support/locations.h"
#include "support/sandbox.h"

namespace {

using support::sandboxPath;
using support::writeFile;
using Bytes = std::optional<std::string>;

class InlineObjects : public support::EngineTest, public ObjectReceiver {
protected:
    Bytes request(const std::string& name, const ObjectPtr& document = entry("LEX", "Euro")) {
        received_.reset();
        // The result is read as soon as this call returns, so delivery has to happen within it.
        KELVOServer().requestObject("Type=Image\nHint=" + name + "\nParams=a b\n",
                                    HGObjectDocumentInfo(document), *this);
        return received_;
    }

private:
    int objectReceived(std::string data, std::string_view params, ReceiverStatus status) override {
        // A second delivery for one request fails here, since request() emptied the field before.
        EXPECT_FALSE(received_);
        EXPECT_EQ(params, "a b");
        EXPECT_EQ(status, ReceiverStatus::Delivered);
        received_ = std::move(data);
        return 0;
    }

    Bytes received_;
};

TEST_F(InlineObjects, ComeFromTheBookOfTheirEntryOrTheResourceArchive) {
    ASSERT_TRUE(protocol().openApplicationFileSystem("tvres", false));
    for (const std::string name : {"wabe.bmp", "kogge.jpg"}) {
        EXPECT_EQ(request(name),
                  support::readFile(support::buildPath("samples/encyclopaedia/packed/" + name)));
    }
    for (const char* name : {"euro.bmp", "warn.bmp", "speaker.bmp", "kammerton.adp"}) {
        EXPECT_NE(request(name).value_or(""), "") << name;
    }
    EXPECT_EQ(request("wabe.bmp", entry("WB", "Haus")), std::nullopt);
    EXPECT_EQ(request("fehlt.bmp"), std::nullopt);
    EXPECT_EQ(request(""), std::nullopt);
}

TEST_F(InlineObjects, OnlyTheCommonSymbolsAreTakenFromTheInstallationFirst) {
    writeFile(support::homePath(".tolvane/DATA/speaker.bmp"), "loose");
    writeFile(support::homePath(".tolvane/DATA/wabe.bmp"), "loose");
    EXPECT_EQ(request("SPEAKER.BMP"), "loose");
    EXPECT_NE(request("wabe.bmp"), "loose");
}

TEST_F(InlineObjects, AnExternalPictureMustBeAFileInTheDataFolders) {
    writeFile(sandboxPath("app/own.bmp"), "own");
    writeFile(sandboxPath("app/empty.bmp"), "");
    writeFile(sandboxPath("secret"), "secret");
    writeFile(sandboxPath("application/secret"), "secret");
    // A plain open of a pipe without a writer blocks, so a server that tried it would hang here
    // instead of failing.
    ASSERT_EQ(mkfifo(sandboxPath("app/pipe").c_str(), 0600), 0);

    EXPECT_EQ(request("ExternalPicture_" + sandboxPath("app/own.bmp")), "own");
    // The folder "application" begins with the same letters as "app", so comparing the start of
    // the path is not enough; "app/../secret" even begins with "app/" and still leaves it.
    for (const std::string& path :
         {sandboxPath("app/empty.bmp"), sandboxPath("app/pipe"), sandboxPath("secret"),
          sandboxPath("application/secret"), sandboxPath("app/../secret"), std::string("../secret"),
          std::string("/dev/zero")}) {
        EXPECT_EQ(request("ExternalPicture_" + path), std::nullopt) << path;
    }
}

TEST_F(InlineObjects, TheMultimediaEditionHasThemAmongItsOwnFiles) {
    edition.multimediaFeatures = true;
    writeFile(sandboxPath("app/inline_a.bmp"), "published");
    // The name is looked up as inline_a.bmp: the folder is dropped and a prefix added.
    EXPECT_EQ(request("bilder/a.bmp"), "published");
    writeFile(sandboxPath("app/data/update/inline_a.bmp"), "updated");
    EXPECT_EQ(request("bilder/a.bmp"), "updated");
    EXPECT_EQ(request("wabe.bmp"), std::nullopt);
}

}  // namespace
