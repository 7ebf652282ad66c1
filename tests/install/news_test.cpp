/*
 * Checks the offers on the page that asks for an installation source, the download of news files
 * and the viewer that shows them. The offer tests write their own promotion.xml or media folders
 * and then step through the page by script. The download tests fetch from a small server in the
 * same thread, so both sides advance while run() waits in the event loop. Their common rule is
 * that the news folder is either replaced as a whole or left exactly as it was.
 */
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextBlock>

#include "install/installer/installsrcpath.h"
#include "install/installtest.h"
#include "install/news/newsdownload.h"
#include "install/news/newstextbrowser.h"
#include "install/news/offers.h"

namespace {

using namespace support;
using namespace std::chrono_literals;
using testing::IsEmpty;
using testing::SizeIs;

constexpr char kSourcePage[] = "Neues Buch installieren";

class Offers : public InstallTest {
protected:
    // Expects the picture to be the very first thing in the text. If something else stands there,
    // its format has no image name and the result is empty.
    static std::string pictureOn(QDialog& page) {
        const QTextDocument* document = page.findChild<QTextBrowser*>()->document();
        return document->begin()
            .begin()
            .fragment()
            .charFormat()
            .toImageFormat()
            .name()
            .toStdString();
    }
};

TEST_F(Offers, HideInstalledBooksAndOpenOnlyWebPages) {
    const NotingBrowser browser;
    // The first offer is for an installed book, written in another case, and must be hidden. The
    // second has markup in its picture name, an order address that is no web page and a line break
    // inside its shop address. The third has an attribute without quotes and an end tag in another
    // case, and must be read all the same.
    writeFile(sandboxPath("app/news/promotion.xml"),
              "<offers>\r\n<a><book>wbFremd</book><picture>installed.jpg</picture></a>\n"
              "<a><book>W</book><picture>x\"><b>y</picture><order>file:///etc/passwd</order>\n"
              "<onlineshop>https://example.org/\nw?a&b</onlineshop></a>\n"
              "<b id=2><book>SEE</book><picture>kogge.jpg</picture></B>\n</offers>");
    writeFile(sandboxPath("app/news/kogge.jpg"),
              readFile(buildPath("samples/encyclopaedia/packed/kogge.jpg")));
    // Far beyond the two offers that remain, yet the page has to open on one of them, the last.
    writeProfileInt("Settings", "actpromo", 7);

    user.on(kSourcePage, [&](QDialog& page) {
        screenshot(page, "install-offers");
        EXPECT_EQ(pictureOn(page), "kogge.jpg");
        EXPECT_FALSE(isEnabled(page, ">"));
        // This offer names no order address, so there is nothing to open.
        EXPECT_FALSE(isEnabled(page, "CD-ROM online bestellen"));

        press(page, "|<");
        // The name has to arrive unchanged; if it were put into the page's markup as it is, its
        // quote would end the attribute early.
        EXPECT_EQ(pictureOn(page), "x\"><b>y");
        EXPECT_FALSE(isEnabled(page, "<"));
        // The button can be pressed, but a file address must not reach the browser. The address
        // read below would otherwise not be that of the shop alone.
        press(page, "CD-ROM online bestellen");
        press(page, "Titel jetzt direkt herunterladen");
        EXPECT_EQ(browser.address(), "https://example.org/w?a&b");

        press(page, ">|");
        expectCancelledBrowsingToKeepThePath(page, "Durchsuchen...");
        press(page, "Abbrechen");
    });
    EXPECT_EQ(InstallSrcPath().run(), DialogLogic::kCancel);
    // Offers count from 0 without the hidden one: W is 0 and SEE, reached with ">|", is 1.
    EXPECT_EQ(getProfileInt("Settings", "actpromo", 0), 1);
    EXPECT_EQ(getProfileString("Settings", "InstallPath"), "");
}

TEST_F(Offers, AreReadAsFarAsTheyMakeSense) {
    // An offer without any field is dropped. In the next line a field that means nothing to the
    // page is enough to make one, while the empty offer after the comment is dropped again.
    EXPECT_THAT(parseOffers("<?xml version='1.0'?><r><a></a></r>"), IsEmpty());
    EXPECT_THAT(parseOffers("text<r><a><seen>x</seen></a><!-- --><a></a></r>"), SizeIs(1));
    // A field runs up to its own end tag, so "<no>" inside it is text and not a tag.
    EXPECT_EQ(parseOffers("<r><a><order><no></order></a></r>").at(0).order, "<no>");

    user.on(kSourcePage, [](QDialog& page) {
        EXPECT_TRUE(page.findChild<QTextBrowser*>()->toPlainText().contains("Glückwunsch"));
        EXPECT_FALSE(isEnabled(page, "Titel jetzt direkt herunterladen"));
        page.reject();
    });
    InstallSrcPath().run();
}

TEST_F(Offers, BrowsingProposesTheDescriptionAsTheMediumSpellsIt) {
    // The second spelling differs by a hyphen as well as by case. A medium without a description
    // gets the default name "kelvo.inf".
    const std::pair<std::string, std::string> media[] = {
        {"capitals", "KELVO.INF"}, {"mixed", "Kel-Vo.Inf"}, {"none", ""}};
    user.on(kSourcePage, [&](QDialog& page) {
        for (const auto& [folder, description] : media) {
            const std::string medium = sandboxPath(folder);
            makeFolder(medium);
            if (!description.empty()) writeFile(medium + '/' + description, "");
            page.findChild<QLineEdit*>()->setText(QString::fromStdString(medium));
            // Queued inside the running step, right before the press that opens the dialog. The
            // references to medium and description hold because press() returns after the dialog
            // is closed.
            user.on("", [&](QDialog& dialog) {
                const QStringList proposed = dynamic_cast<QFileDialog&>(dialog).selectedFiles();
                EXPECT_EQ(proposed.value(0).toStdString(),
                          medium + '/' + (description.empty() ? "kelvo.inf" : description));
                dialog.reject();
            });
            press(page, "Durchsuchen...");
        }
        press(page, "Abbrechen");
    });
    InstallSrcPath().run();
}

/// Serves "new <path>" on loopback. It knows no "missing", and never finishes sending "slow".
class NewsServer : public QTcpServer {
public:
    // Proxies are turned off for the whole application, or a configured one could catch the
    // requests to loopback. No port is given, so the system picks a free one, which address() then
    // reports.
    NewsServer() {
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        EXPECT_TRUE(listen(QHostAddress::LocalHost));
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* client = nextPendingConnection();
            connect(client, &QTcpSocket::readyRead, client, [client] { answer(*client); });
        });
    }

    QUrl address() const { return QString("http://127.0.0.1:%1/news/").arg(serverPort()); }

private:
    static void answer(QTcpSocket& client) {
        // The second word of the request line is the path: "GET /news/b HTTP/1.1" gives "/news/b".
        const QByteArray path = client.readAll().split(' ').value(1);
        client.write(path.endsWith("missing") ? "HTTP/1.0 404 No" : "HTTP/1.0 200 OK");
        client.write("\r\n\r\nnew " + path);
        // No length is sent, so the end of the connection marks the end of the content. Leaving it
        // open keeps "slow" unfinished although its bytes have arrived.
        if (!path.endsWith("slow")) client.disconnectFromHost();
    }
};

class News : public testing::Test {
protected:
    News() {
        useDataDirectory();
        writeProfileString("Settings", "LatestNews", "3");
        for (const auto& [name, bytes] : old_)
            writeFile(folder_ + name, bytes);
    }

    static QString information(const QString& version, const QString& files) {
        return "Version:1<br>News-Fileversion:" + version + "<br>News-Files:" + files + "<br>";
    }

    /// Whether the download was complete.
    static bool run(NewsDownload& download, const QString& version, const QString& files) {
        // Must watch before start(), or an early end could be missed.
        QSignalSpy ended(&download, &NewsDownload::ended);
        EXPECT_TRUE(download.start(information(version, files)));
        EXPECT_TRUE(ended.wait(60'000));
        // A second ended signal counts as a failure, even if the first reported success.
        return ended.size() == 1 && ended[0][0].toBool();
    }

    // Declared before the server so that it is constructed first and destroyed last.
    GuiApplication application_;
    NewsServer server_;
    const std::string folder_ = homePath(".tolvane/news/");
    // "a.xml.3" carries the stored version 3 as its suffix, like a file left over from an earlier
    // download.
    const FolderContents old_ = {{"a.xml", "old"}, {"a.xml.3", "stale"}, {"slow", "old too"}};
};

TEST_F(News, ACompleteDownloadReplacesTheFolder) {
    NewsDownload download(server_.address());
    // The empty name between the commas is skipped. The old "slow" and "a.xml.3" must be gone
    // afterwards, since they are not part of the new version.
    EXPECT_TRUE(run(download, "4", "a.xml,,news-03"));
    EXPECT_EQ(contentsOf(folder_),
              (FolderContents{{"a.xml", "new /news/a.xml"}, {"news-03", "new /news/news-03"}}));
    // Version 4 is now the stored one, so there is nothing to fetch.
    EXPECT_FALSE(download.start(information("4", "b")));

    EXPECT_TRUE(run(download, "5", "b"));
    EXPECT_EQ(contentsOf(folder_), (FolderContents{{"b", "new /news/b"}}));
}

TEST_F(News, AreTheUsersAloneToRead) {
    // Makes the download create the folder itself, so that its permissions come from there and not
    // from the fixture.
    std::filesystem::remove_all(folder_);
    NewsDownload download(server_.address());
    EXPECT_TRUE(run(download, "4", "a.xml,news-03"));
    EXPECT_EQ(std::filesystem::status(folder_).permissions(), std::filesystem::perms::owner_all);
    for (const char* name : {"a.xml", "news-03"}) {
        EXPECT_EQ(std::filesystem::status(folder_ + name).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
}

TEST_F(News, AnUnfinishedDownloadLeavesTheFolderAsItWas) {
    NewsDownload impatient(server_.address(), 500ms);
    // Two files arrive in full before "slow" runs into the time limit, and even these must not
    // show up in the folder.
    EXPECT_FALSE(run(impatient, "4", "a.xml,extra,slow"));
    EXPECT_EQ(contentsOf(folder_), old_);

    NewsDownload patient(server_.address());
    // The answer 404 has a body too, so the status has to decide that "missing" failed.
    EXPECT_FALSE(run(patient, "5", "a.xml,missing,slow"));
    EXPECT_EQ(contentsOf(folder_), old_);

    // The temporary object is destroyed at the end of this statement, which abandons the download
    // just after its start.
    EXPECT_TRUE(NewsDownload(server_.address()).start(information("6", "a.xml")));
    EXPECT_EQ(contentsOf(folder_), old_);
}

TEST_F(News, NothingIsFetchedUnderHostileNamesOrOnTheFirstRun) {
    // In turn: no version stored yet, a file name that leaves the folder, such a new version, such
    // a stored version, a name ending in the stored version like a leftover file, and a stored
    // version too long to be part of a file name.
    const struct {
        std::string latest;
        const char* version;
        const char* files;
    } cases[] = {
        {"-", "4", "a.xml"},        {"3", "4", "a.xml,../x"}, {"3", "../4", "a.xml"},
        {"/../../x", "4", "a.xml"}, {"3", "4", "b.3"},        {std::string(300, '3'), "4", "a.xml"},
    };
    for (const auto& [latest, version, files] : cases) {
        writeProfileString("Settings", "LatestNews", latest);
        EXPECT_FALSE(NewsDownload(server_.address()).start(information(version, files))) << files;
        EXPECT_EQ(contentsOf(folder_), old_);
    }
}

TEST_F(News, TheViewerFollowsOnlyLinksOfItsOwn) {
    const NotingBrowser browser;
    // Written in Latin-1, so the umlaut comes out right only if the viewer does not take the bytes
    // for UTF-8.
    writeFile(sandboxPath("app/news/news-01.html"), "<p>Grüße</p>\n"_l1);
    writeFile(sandboxPath("app/news/news-02.html"), "<p>Mehr</p>");

    NewsTextBrowser viewer;
    VarnakBookPromotion::fillWithNewsText(&viewer);
    viewer.setSource(QUrl("HTTP://example.org/neu"));
    // QUrl turns the scheme into small letters. The page shown must stay when a web link goes to
    // the browser, while the relative link below replaces it.
    EXPECT_EQ(browser.address(), "http://example.org/neu");
    EXPECT_EQ(viewer.toPlainText(), "Grüße");
    viewer.setSource(QUrl("news-02.html"));
    EXPECT_EQ(viewer.toPlainText(), "Mehr");
}

}  // namespace
