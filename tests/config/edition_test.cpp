/*
 * Checks the objects that databaseFactory, messageFactory and textviewerFactory hand out: feature
 * switches, file places, message boxes and the way of a picture from its source into RTF or HTML.
 * The picture tests share a fixture that is itself the installed book service, so the loaders get
 * their bytes from two strings that a test sets, or from files in a data folder. Generated
 * pictures differ in width, and the width that comes back tells which source was used. The export
 * tests decode the output again instead of comparing bytes.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>

#include <QBuffer>
#include <QImage>
#include <QUrl>

#include "base/hooks/bookservices.h"
#include "base/hooks/databasefactory.h"
#include "base/hooks/messagefactory.h"
#include "base/hooks/textviewerfactory.h"
#include "config/edition/imageloading.h"
#include "config/edition/reducededition.h"
#include "support/configuration.h"
#include "support/recordedprompts.h"

namespace {

using support::sandboxPath;

TEST(Edition, HasPersonalDataUnlessItIsReduced) {
    // The reference is taken once, before the flag is set: the answers must follow the flag at the
    // time of each call. The loop ends with false and so leaves the global unreduced for later
    // tests.
    const DatabaseFactory& edition = *databaseFactory();
    for (bool reduced : {true, false}) {
        isTolvaneQuelt = reduced;
        EXPECT_THAT((std::array{edition.supportUserBooks(), edition.supportUserRemarks(),
                                edition.supportUserMarkers(), edition.supportUserBookmarks(),
                                edition.supportArchiveTree()}),
                    testing::Each(!reduced));
    }
}

TEST(Edition, KnowsItsOwnFiles) {
    const std::string folder = support::useDataDirectory();
    EXPECT_EQ(databaseFactory()->getUpdateTempPath(), folder + "/data");
    // The qualified name calls the base class's own version, past any override of the edition.
    EXPECT_EQ(databaseFactory()->DatabaseFactory::updatesPath(), support::homePath(".tolvane/"));
    EXPECT_TRUE(databaseFactory()->isFileStoredInApplicationFileSystem("EURO.BMP"));
    EXPECT_FALSE(databaseFactory()->isFileStoredInApplicationFileSystem("euro.png"));
}

TEST(Edition, TurnsFlagWordsIntoBoxes) {
    using enum UserPrompts::Icon;
    using Buttons = UserPrompts::Buttons;
    // Asked before a RecordedPrompts exists, so there is no one to show the box to, and the answer
    // is 0.
    EXPECT_EQ(messageFactory()->ErrorMsg("nobody is there"), 0);

    support::RecordedPrompts prompts;
    prompts.answers = {UserPrompts::Answer::Yes};
    // The low bits count as one number: 4 gives yes and no, but 5, which contains the bit of 4,
    // gives Ok. 36 is 32 + 4 and keeps the buttons of 4 while the icon becomes a question. 4112
    // and 4144 differ by 32, which turns an error into a warning.
    const struct {
        unsigned flags;
        UserPrompts::Icon icon;
        Buttons buttons;
        int code;
    } cases[] = {
        {36, Question, Buttons::YesNo, 3}, {4, Information, Buttons::YesNo, 4},
        {5, Information, Buttons::Ok, 1},  {4112, Error, Buttons::Ok, 1},
        {4144, Warning, Buttons::Ok, 1},   {64, Information, Buttons::Ok, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(messageFactory()->messageBox("?", c.flags), c.code);
        EXPECT_EQ(prompts.boxes.back().icon, c.icon);
        EXPECT_EQ(prompts.boxes.back().buttons, c.buttons);
    }
}

/// Pictures are told apart by their width.
std::string picture(int width) {
    QImage image(width, 4, QImage::Format_RGB32);
    // A new QImage holds undefined pixels. The red is also what the RTF test looks for after
    // decoding.
    image.fill(Qt::red);
    QBuffer buffer;
    image.save(&buffer, "BMP");
    return buffer.data().toStdString();
}

// GoogleTest builds a new fixture for each test, so both sources start out empty, which means that
// nothing is found there.
class Pictures : public testing::Test, public BookServices {
protected:
    // Member initialisers run before this body, so the data directory is set up by the time the
    // service is installed.
    Pictures() { install(this); }

    // The name asked for is ignored: whether the string is set decides if the picture is found.
    std::optional<std::string> readApplicationFile(const char*) override { return inApplication; }
    std::optional<std::string> readFileOfShownEntry(const char*) override { return inBook; }

    static int widthOf(const std::string& name) {
        QImage image;
        // -1 cannot be the width of an image, so a failed load is not mistaken for a picture.
        return tryloadImage(name.c_str(), image) ? image.width() : -1;
    }

    const std::string folder = support::useDataDirectory() + "/DATA/";
    std::optional<std::string> inApplication;
    std::optional<std::string> inBook;
};

// Sources are added from the last place to the first while the earlier ones stay set, so each new
// width proves precedence: data folder, then application, then book.
TEST_F(Pictures, ComeFromTheFirstPlaceWithAUsableOne) {
    EXPECT_EQ(widthOf("a.bmp"), -1);
    inBook = picture(1);
    // Bytes that are no image must not end the search: the book's picture is still found.
    inApplication = "no picture";
    EXPECT_EQ(widthOf("a.bmp"), 1);
    inApplication = picture(2);
    EXPECT_EQ(widthOf("a.bmp"), 2);
    // The file is stored in capitals and asked for in small letters.
    support::writeFile(folder + "A.BMP", picture(3));
    EXPECT_EQ(widthOf("a.bmp"), 3);
}

TEST_F(Pictures, AreNotTakenFromElsewhereOnTheDisk) {
    // Without this folder the paths with ".." would fail by themselves, as the system cannot step
    // up out of a folder that does not exist.
    support::makeFolder(folder);
    support::writeFile(sandboxPath("private.bmp"), picture(1));
    EXPECT_EQ(widthOf(sandboxPath("private.bmp")), -1);
    EXPECT_EQ(widthOf("../../private.bmp"), -1);
    EXPECT_EQ(widthOf("..\\..\\private.bmp"), -1);
}

TEST_F(Pictures, GoIntoRtfAsLinesOfHexadecimalPng) {
    std::string rtf = "x";
    textviewerFactory()->convertImageToRTF(rtf, "a.bmp");
    // A picture that is not found leaves the text as it was, without a half-written group.
    EXPECT_EQ(rtf, "x");

    inBook = picture(10);
    textviewerFactory()->convertImageToRTF(rtf, "a.bmp");
    // The picture has 10 by 4 pixels, and the sizes are 25 times that: 250 and 100.
    const std::string head = "x\n{\\pict\n\\pngblip\n\\picw250\\pich100\n";
    ASSERT_THAT(rtf, testing::StartsWith(head));
    const std::string body = rtf.substr(head.size());
    // A full line has 160 digits, which are 80 bytes. The last has at most 158, or 79 bytes, and
    // none if the length divides by 80, so the brace may stand alone.
    EXPECT_THAT(body, testing::MatchesRegex("([0-9a-f]{160}\n)+[0-9a-f]{0,158}[}]\n"));
    // fromHex skips what is no hexadecimal digit, here the line ends and the brace. Pixel (9, 3)
    // is the far corner, so the picture arrived whole.
    EXPECT_EQ(QImage::fromData(QByteArray::fromHex(body.c_str()), "PNG").pixelColor(9, 3), Qt::red);
}

TEST_F(Pictures, GoIntoHtmlByTheirEscapedAddressOnceSaved) {
    // The saved file loses the folder "../" and everything from the first dot on, ".x.bmp", but
    // keeps the quote, the angle brackets and the ampersand.
    const char* name = "../a\"><b&.x.bmp";
    // A folder whose name would end a link, be misread in one or end the attribute.
    const std::string target = sandboxPath("ex port #1 %41 \u00fc \"q\"");
    inBook = picture(10);

    std::string html;
    textviewerFactory()->convertImageToHTML(html, target.c_str(), name);
    // The folder does not exist yet, so nothing can be saved and no link is written.
    EXPECT_EQ(html, "");

    support::makeFolder(target);
    textviewerFactory()->convertImageToHTML(html, target.c_str(), name);
    const std::string_view head = "<img src=\"file:///";
    ASSERT_THAT(html, testing::StartsWith(head));
    ASSERT_THAT(html, testing::EndsWith("\">"));
    // Cuts off the 10 characters up to the opening quote and the 2 that close the element.
    const std::string source = html.substr(10, html.size() - 12);
    // With a signed char, bytes from 0x80 up would be negative and pass the first comparison.
    for (const unsigned char c : source) {
        EXPECT_TRUE(c < 0x80 && std::string_view("\"'<>& #").find(c) == std::string_view::npos)
            << source;
    }

    // The address finds the picture from a page anywhere.
    const QUrl page = QUrl::fromLocalFile(QString::fromStdString(sandboxPath("elsewhere/p.html")));
    // Strict mode refuses a badly escaped address, which the tolerant mode would repair.
    const QUrl address = QUrl::fromEncoded(QByteArray::fromStdString(source), QUrl::StrictMode);
    ASSERT_TRUE(address.isValid()) << source;
    const QString picturePath = page.resolved(address).toLocalFile();
    // The folder's literal "%41" must come back as it is and not as "A", so the percent sign was
    // escaped too.
    EXPECT_EQ(picturePath.toStdString(), target + "/a\"><b&.png");
    EXPECT_EQ(QImage(picturePath, "PNG").width(), 10);
}

TEST_F(Pictures, BesideAnHtmlPageReplaceNoOtherFile) {
    const std::string target = sandboxPath("page");
    support::makeFolder(target);
    const std::string mine = sandboxPath("mine.txt");
    support::writeFile(mine, "mine");
    // What the folder holds under the names that the pictures would take.
    support::writeFile(target + "/a.png", "mine");
    support::makeFolder(target + "/b.png");
    // A check that follows links finds nothing here, yet writing through the link would create its
    // target.
    ASSERT_EQ(symlink("nowhere", (target + "/c.png").c_str()), 0);
    // Writing through this link would overwrite a file outside the folder.
    ASSERT_EQ(symlink(mine.c_str(), (target + "/d.png").c_str()), 0);

    // The file that the page links to, and what it holds.
    const auto save = [&](const char* name, int width) {
        inBook = picture(width);
        std::string html;
        textviewerFactory()->convertImageToHTML(html, target.c_str(), name);
        // Other output is returned unchanged, so that a failed comparison shows it.
        if (!html.starts_with("<img src=\"") || !html.ends_with("\">")) return html;
        const QString path =
            QUrl::fromEncoded(QByteArray::fromStdString(html.substr(10, html.size() - 12)))
                .toLocalFile();
        // A picture that cannot be read has width 0.
        const int found = QImage(path, "PNG").width();
        return path.toStdString().substr(target.size() + 1) + ' ' + std::to_string(found);
    };

    for (const char* stem : {"a", "b", "c", "d"}) {
        // The plain name is taken for each stem, and numbering starts at 2.
        EXPECT_EQ(save((std::string(stem) + ".bmp").c_str(), 10), std::string(stem) + "-2.png 10");
    }
    EXPECT_EQ(support::readFile(target + "/a.png"), "mine");
    EXPECT_EQ(support::readFile(mine), "mine");
    EXPECT_TRUE(std::filesystem::is_symlink(target + "/c.png"));

    // Two pictures of one name in an entry, saved twice: each finds its own file again.
    for (int round = 0; round < 2; ++round) {
        // The loop above already saved this picture as a-2.png, which is used again. The picture
        // of width 11 has the same stem but gets a-3.png, in both rounds.
        EXPECT_EQ(save("a.bmp", 10), "a-2.png 10");
        EXPECT_EQ(save("x/a.gif", 11), "a-3.png 11");
    }
    EXPECT_FALSE(std::filesystem::exists(target + "/a-4.png"));
}

}  // namespace
