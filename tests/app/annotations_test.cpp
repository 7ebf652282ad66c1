/*
 * Runs the whole program on a sample library and checks how markers, bookmarks and notes are made,
 * drawn, kept and deleted. The tests work through menu commands, keys and dialogs, and compare
 * drawn pixels, catalogue contents and the state of commands. The answer to a dialog is registered
 * with onNextDialog() before the command that opens it, because the dialog is dealt with while
 * that command runs. Words are looked up in the article's markup, so the tests depend on the
 * sample entries' wording.
 */
#include <filesystem>

#include <QComboBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "base/files/fileutils.h"
#include "config/network/identificationserver.h"
#include "config/settings/profile.h"
#include "personal/annotations/anchorutils.h"
#include "personal/catalogs/cataloginfo.h"
#include "personal/tree/qtanchorlistview.h"
#include "personal/tree/qtcollectiontree.h"
#include "personal/tree/treecommands.h"
#include "support/programtest.h"
#include "viewer/article/entrydocument.h"
#include "viewer/icons/catalogicons.h"
#include "viewer/textview/kvbwidget.h"

namespace {

using support::onNextDialog;
using support::press;

class AnnotatingInTheWindow : public support::ProgramTest {
protected:
    // Only prepares the library. Each test starts the program itself, as some first change files,
    // settings or the environment that the start is to meet.
    void SetUp() override { dataFolder = support::useSampleLibrary(); }

    /// The article's text as it is drawn, once the layouts have come to rest.
    QImage picture() {
        for (int round = 0; round < 8; ++round)
            QApplication::processEvents();
        return article().canvas().grab().toImage();
    }

    void select(std::string_view word) {
        // The first occurrence counts, as an offset into the markup and not into the shown text. A
        // word that is not found gives npos, which the cast turns into -1 for the check below.
        const int start = static_cast<int>(wholeMarkup(article().canvas()).find(word));
        ASSERT_GE(start, 0);
        article().canvas().setSelection(start, start + static_cast<int>(word.size()), false);
    }

    void insertByDialog(const QString& label, const QString& title, const QString& remark = {}) {
        onNextDialog([&](QDialog& dialog) {
            dialog.findChild<QComboBox*>("title")->setEditText(title);
            if (auto* edit = dialog.findChild<QPlainTextEdit*>()) edit->setPlainText(remark);
            press(dialog, "Einfügen");
        });
        choose(label);
    }

    void deleteInTree(const ObjectPtr& object, const ObjectPtr& catalog) {
        onNextDialog([](QDialog& question) { press(question, "Ja"); });
        askAndDeleteObject(object, catalog, &find<QtCollectionTree>());
        activate();
    }

    /// Starts, and shows a new entry of a new user dictionary in the tree's view.
    void writeUserEntry() {
        ASSERT_TRUE(start());
        LocalDatabaseProt::GetProtocol()->startInstall();
        ASSERT_TRUE(LocalDatabaseProt::createUserBook("Eigenes", "", 0, false));
        LocalDatabaseProt::GetProtocol()->endInstall();
        choose("Katalogbaum");
        onNextDialog([](QDialog& editor) {
            editor.findChild<QLineEdit*>()->setText("Wort");
            editor.findChild<QTextEdit*>()->setPlainText("Bedeutung");
            QTest::keyClick(editor.findChild<QLineEdit*>(), Qt::Key_Return);
        });
        choose("Neuer Eintrag");
        ASSERT_EQ(tabs().currentTitle(), "Wort");
    }

    std::string dataFolder;
};

TEST_F(AnnotatingInTheWindow, AnnotationsAreDrawnAtOnceOutlastARestartAndVanishWhenDeleted) {
    ASSERT_TRUE(start());
    choose("Katalogbaum");
    open("Alpen");
    const QImage plain = picture();
    EXPECT_FALSE(command("Gelb markieren")->isEnabled());

    const std::pair<const char*, const char*> markers[] = {
        {"Gebirge", "Gelb markieren"}, {"Europas", "Grün markieren"}, {"Bogen", "Rot markieren"}};
    for (const auto& [word, label] : markers) {
        // Taken afresh for each marker, so that each must change the picture by itself and not
        // rest on an earlier one.
        const QImage before = picture();
        select(word);
        choose(label);
        EXPECT_NE(picture(), before) << label;
    }
    select("Mittelmeer");
    insertByDialog("Lesezeichen", "Für später");
    select("Wien");
    insertByDialog("Anmerkungen", "Überprüfen", "Zeile eins\nZeile zwölf");
    const QImage annotated = picture();

    restart();
    // Equal pixels need more than the stored annotations: the restart must also bring back the
    // same entry in a view of the same size.
    EXPECT_EQ(picture(), annotated);
    const ObjectList annotations = AnchorUtils::getArticleAnchors(tabs().currentEntry());
    // Three markers, one bookmark and one note.
    ASSERT_EQ(annotations.count(), 5);
    ASSERT_TRUE(find<QtCollectionTree>().isVisible());
    for (const ObjectPtr& annotation : annotations)
        find<QtCollectionTree>().selectObject(annotation);
    support::screenshot(window(), "annotated-window");

    for (const ObjectPtr& annotation : annotations)
        deleteInTree(annotation, catalogRoot(annotation));
    EXPECT_EQ(picture(), plain);
}

// Each marker takes keys of its own, until the key file has no block left for them.
TEST_F(AnnotatingInTheWindow, AMarkerThatAFullKeyFileRefusesSaysWhy) {
    ASSERT_TRUE(start());
    std::filesystem::resize_file(support::homePath(".tolvane/data/kelvo.ki"), 64 << 20);
    restart();
    open("Alpen");
    QString told;
    onNextDialog([&told](QDialog& box) { told = dynamic_cast<QMessageBox&>(box).text(); });
    // How many markers still fit is left open: the loop ends at the first message, or after 200
    // tries, when the text is still empty and the check below fails.
    for (int marker = 0; marker < 200 && told.isEmpty(); ++marker) {
        select("Gebirge");
        choose("Gelb markieren");
    }
    EXPECT_TRUE(
        told.startsWith("Die Markierung konnte nicht erzeugt werden.\n\nDie "
                        "Schlüsseldatei Ihrer persönlichen Daten"))
        << told.toStdString();
}

TEST_F(AnnotatingInTheWindow, ANoteInTheHeadwordListShowsTheIconOfItsKind) {
    ASSERT_TRUE(start());
    open("Alpen");
    select("Mittelmeer");
    insertByDialog("Lesezeichen", "Alpenreise");
    select("Wien");
    insertByDialog("Anmerkungen", "Alpenpass", "Über den Brenner");

    search("Alpen");
    HitList& list = hitList();
    const QImage drawn = list.viewport()->grab().toImage();
    const auto iconAt = [&](const QString& title) {
        const int line = hits().indexOf(title);
        // EXPECT and not ASSERT, because a failed ASSERT returns void and this lambda returns a
        // value.
        EXPECT_GE(line, 0) << title.toStdString();
        const QRect row = list.lineRect(line);
        // Read near the right end of the same row, so that a highlighted row is compared on its
        // own colour; the expected icon is made for this background.
        const QColor background = drawn.pixelColor(row.right() - 1, row.center().y());
        // The icon's square of 16 pixels, 8 from the left and centred: in a row 20 high it starts
        // 2 below the top.
        return std::pair(drawn.copy(row.x() + 8, row.y() + (row.height() - 16) / 2, 16, 16),
                         background);
    };
    const std::pair<const char*, ObjectPtr> notes[] = {{"Alpenreise", catalogAllBookmarks()},
                                                       {"Alpenpass", catalogAllRemarks()}};
    for (const auto& [title, catalog] : notes) {
        const auto [icon, background] = iconAt(title);
        // QImage's comparison also takes the format into account, hence the conversion.
        EXPECT_EQ(icon,
                  catalogCreateIcon(catalog, background).toImage().convertToFormat(icon.format()))
            << title;
    }
}

TEST_F(AnnotatingInTheWindow, ARelativeHomeServesAsWellAsAnAbsoluteOne) {
    struct RelativeHome {
        // Runs after the member working has been initialised, though that is declared last, so the
        // old folder is saved before the change.
        RelativeHome() {
            EXPECT_TRUE(setCurrentPath(support::sandboxPath()));
            setenv("HOME", "home", 1);
        }
        // Runs when the test body ends, also after a failed ASSERT, so that later tests get the
        // absolute HOME and the old folder back.
        ~RelativeHome() {
            setenv("HOME", support::homePath().c_str(), 1);
            EXPECT_TRUE(setCurrentPath(working));
        }
        const std::string working = getCurrentPath();
    } home;
    ASSERT_TRUE(start());

    open("Alpen");
    select("Mittelmeer");
    insertByDialog("Lesezeichen", "Für später");
    select("Wien");
    insertByDialog("Anmerkungen", "Überprüfen", "Zeile zwölf");
    EXPECT_THAT(prompts.texts(), testing::IsEmpty());
    EXPECT_EQ(AnchorUtils::getArticleAnchors(tabs().currentEntry()).count(), 2);
}

TEST_F(AnnotatingInTheWindow, AHeadingOfTheOutlineScrollsThereAndAMarkerKeepsThePlace) {
    ASSERT_TRUE(start());
    open("Sonnensystem");
    find<QAbstractButton>("hasGliederung").click();
    auto& outline = find<QtAnchorListView>();
    ASSERT_EQ(outline.count(), 6);
    outline.setCurrentRow(4);
    QTest::keyClick(&outline, Qt::Key_Return);
    activate();

    const int top = article().getTopLeftWindowPos();
    const std::string markup = wholeMarkup(article().canvas());
    // The two searches bound the place: "eren Planeten" starts 7 bytes after "Die inneren
    // Planeten", so the top must lie 1 to 7 bytes into the last such heading.
    EXPECT_GT(top, markup.rfind("Die inneren Planeten"));
    EXPECT_LE(top, markup.rfind("eren Planeten"));

    key(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(catalogChildren(catalogAllMarkers()).count(), 1);
    EXPECT_EQ(article().getTopLeftWindowPos(), top);
}

TEST_F(AnnotatingInTheWindow, ADeletedUserEntryLeavesNeitherItsTabNorItsAnnotations) {
    writeUserEntry();
    insertByDialog("Lesezeichen", "Zeichen");

    auto& tree = find<QtCollectionTree>();
    tree.selectObject(catalogAllBookmarks());
    // The reference is used again after the deletion, so the tree has to change this item in place
    // and not build a new one.
    const QTreeWidgetItem& bookmarks = *tree.currentItem();
    ASSERT_EQ(bookmarks.childCount(), 1);

    deleteInTree(tabs().currentEntry(), catalogFirstUserBookCollection());
    EXPECT_EQ(tabs().count(), 0);
    EXPECT_EQ(bookmarks.childCount(), 0);
}

TEST_F(AnnotatingInTheWindow, ADeletedUserEntryIsNoLongerAStepAway) {
    writeUserEntry();
    // Kept now, because after the step back the current entry is another one.
    const ObjectPtr entry = tabs().currentEntry();
    choose("Zurück");
    // Shows that there was a step forward, without which the last check would prove nothing.
    ASSERT_TRUE(command("Vorwärts")->isEnabled());

    deleteInTree(entry, catalogFirstUserBookCollection());
    EXPECT_NE(tabs().currentTitle(), "Wort");
    EXPECT_FALSE(command("Vorwärts")->isEnabled());
}

TEST_F(AnnotatingInTheWindow, AnAdministratorMustIdentifyFirst) {
    support::writeFile(dataFolder + "/KELVO.LC", std::string(40, '\0'));
    ASSERT_EQ(std::rename((dataFolder + "/data/all_ld.ml").c_str(),
                          (dataFolder + "/data/net_ld.ml").c_str()),
              0);
    writeProfileBool("Settings", "DefaultIdentification", false);
    ASSERT_TRUE(start());
    ASSERT_TRUE(identifyServer.changePassword("geheim"));
    open("Alpen");
    select("Gebirge");

    key(Qt::Key_1, Qt::ControlModifier);
    // The word is selected and the key pressed, yet no marker may appear; the same selection
    // serves again once identify() has succeeded.
    EXPECT_FALSE(catalogHasChildren(catalogAllMarkers()));
    EXPECT_FALSE(command("Lesezeichen")->isEnabled());

    ASSERT_TRUE(identifyServer.identify("geheim"));
    choose("Gelb markieren");
    EXPECT_TRUE(catalogHasChildren(catalogAllMarkers()));
}

TEST_F(AnnotatingInTheWindow, TheCommandsShowTheirPicturesWhenTheirMenuOpens) {
    ASSERT_TRUE(start());
    for (const char* label : {"Lesezeichen", "Anmerkungen", "Markierungen", "Gelb markieren",
                              "Grün markieren", "Rot markieren"}) {
        const QAction* action = command(label);
        ASSERT_NE(action, nullptr) << label;
        EXPECT_FALSE(action->icon().isNull()) << label;
    }
}

TEST_F(AnnotatingInTheWindow, TheReducedEditionHasNoneOfIt) {
    // Fails at once if there was no such file to remove, since the test would then not be looking
    // at a reduced edition.
    ASSERT_EQ(std::remove((dataFolder + "/tvres.dat").c_str()), 0);
    ASSERT_TRUE(start());
    for (const char* label :
         {"Lesezeichen", "Anmerkungen", "Markierungen", "Gelb markieren", "Katalogbaum"}) {
        EXPECT_EQ(command(label), nullptr) << label;
    }
}

}  // namespace
