/*
 * Works the bookmark, marker and remark dialogs as a user does, through keys and button labels,
 * and checks the result in storage with AnchorUtils and the catalogue helpers. A dialog opened by
 * a key or button has to be answered while that step is still running, so onNextDialog or
 * answerNext comes before the step that opens it. Tests that restart the fixture in between check
 * what was really stored, not what the open dialogs still hold. The annotations belong to the
 * fixture's article, apart from one test that opens a dictionary entry.
 */
#include <filesystem>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBrowser>

#include "facade/objects/attributes.h"
#include "facade/objects/entrytext.h"
#include "objects/anchors/anchor.h"
#include "personal/backup/backup.h"
#include "personal/dialogs/bookmarksdlg.h"
#include "personal/dialogs/markersdlg.h"
#include "personal/dialogs/objectfield.h"
#include "personal/dialogs/remarksdlg.h"
#include "personal/dialogs/showremarksdlg.h"
#include "personal/tree/qtcollectiontree.h"
#include "personalareatest.h"
#include "support/booktext.h"
#include "support/filesizelimit.h"
#include "viewer/util/plainbooktext.h"

namespace {

using support::onNextDialog;
using support::press;
using testing::Contains;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;
using testing::UnorderedElementsAre;

// Bookmarks and markers store the first two numbers in hex, 20 as 0x14 and 45 as 0x2d. A remark
// placed at "Fenster" stores the third as both its start and its end.
const TextPosition kSelection(20, 45, 3);

// Expected after a dialog's own message and a blank line when the key file cannot grow.
const QString kFullKeyFile =
    "Die Schlüsseldatei Ihrer persönlichen Daten hat ihre maximale Größe erreicht. Neue Notizen "
    "und neue Wörter in Titeln können nicht mehr gespeichert werden, und oft lässt sich auch "
    "nichts mehr löschen; Löschen schafft keinen Platz. Alle gespeicherten Notizen bleiben "
    "erhalten.";

// Finds the widgets by object name or type, so the same helpers serve all three kinds of dialog.
class AnnotationDialogs : public PersonalAreaTest {
protected:
    static QComboBox& titles(QDialog& dialog) { return *dialog.findChild<QComboBox*>("title"); }
    // Only for dialogs that have a plain text field; findChild gives null for the others.
    static QPlainTextEdit& text(QDialog& dialog) { return *dialog.findChild<QPlainTextEdit*>(); }

    /// Opens the dialog ready for a new annotation with that title.
    static void beginNew(QDialog& dialog, const QString& title) {
        dialog.show();
        press(dialog, "Neu");
        // insert() writes at the cursor, so the title is exact only if "Neu" has left the field
        // empty or its content selected.
        titles(dialog).lineEdit()->insert(title);
    }

    static void chooseCatalog(QDialog& dialog, const ObjectPtr& catalog) {
        // Set up before "..." is pressed, because that press opens the chooser the handler has to
        // work.
        onNextDialog([&](QDialog& chooser) {
            chooser.findChild<QtCollectionTree*>()->selectObject(catalog);
            press(chooser, "OK");
        });
        press(dialog, "...");
    }

    // CollectionType::NONE gives the annotations of every kind.
    static ObjectList stored(CollectionType type) {
        return AnchorUtils::getArticleAnchors(article(), type);
    }

    /// The text of the help window that is open, which is then closed.
    static QString helpShown() {
        // Stays empty if no window with a text browser is open, so a missing help window fails the
        // caller's comparison.
        QString text;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* browser = window->findChild<QTextBrowser*>()) {
                text = browser->toPlainText();
                window->close();
            }
        }
        return text;
    }

    static QString longTitle(const QString& start) {
        // Gives exactly 100 characters. The filler has 19, so six of them make 114 and always
        // suffice for the cut at 99; the final "ä" is lost if anything shortens the title by even
        // one character.
        return (start + QString(" über Größe und Maß").repeated(6)).left(99) + "ä";
    }
};

TEST_F(AnnotationDialogs, WhatWasEnteredIsInPlaceAfterARestart) {
    // Holds the signs that have a meaning in stored text, a tab, and characters such as ř, € and ʃ
    // that Latin-1 lacks.
    const QString remarkText = "Erste Zeile: Äpfel & {Öl} @\nZweite Zeile:\tsüß, Dvořák, € – ʃ";
    const QString colors[] = {"Gelb", "Grün", "Rot"};
    {
        BookmarksDlg bookmarks(article(), kSelection, {});
        beginNew(bookmarks, longTitle("Zeichen"));
        support::screenshot(bookmarks, "bookmark-dialog");
        // Return in the title presses the default button, which for a new annotation inserts it.
        QTest::keyClick(&titles(bookmarks), Qt::Key_Return);
        EXPECT_EQ(bookmarks.result(), QDialog::Accepted);

        for (const QString& color : colors) {
            MarkersDlg markers(article(), kSelection, {});
            beginNew(markers, longTitle(color));
            press(markers, color);
            support::screenshot(markers, "marker-dialog");
            press(markers, "Einfügen");
        }

        RemarksDlg remarks(article(), kSelection, {});
        beginNew(remarks, longTitle("Notiz"));
        text(remarks).setPlainText(remarkText);
        // Ties the remark to the window instead of the selection, which is why its position below
        // differs from the others.
        remarks.findChild<QComboBox*>("position")->setCurrentText("Fenster");
        press(remarks, "Einfügen");
    }
    EXPECT_TRUE(Backup::isPersonalDataModified());
    restart();

    std::vector<QString> found;
    for (const ObjectPtr& anchor : stored(CollectionType::NONE)) {
        found.push_back(titleOf(anchor) + fromLatin1("|" + anchor->LinkType() + "|" +
                                                     anchor.as<Anchor>()->Position()));
        // An annotation has to be reachable from its catalogue as well as from the article.
        EXPECT_TRUE(isObjInCollection(anchor, catalogRoot(anchor)));
    }
    // The order is left open, but a surplus annotation fails the comparison too.
    EXPECT_THAT(found,
                UnorderedElementsAre(longTitle("Zeichen") + "|BOOKMARK|0x00000014 0x0000002d",
                                     longTitle("Gelb") + "|MARKER0|0x00000014 0x0000002d",
                                     longTitle("Grün") + "|MARKER1|0x00000014 0x0000002d",
                                     longTitle("Rot") + "|MARKER2|0x00000014 0x0000002d",
                                     longTitle("Notiz") + "|REMARK|0x00000003 0x00000003"));

    // Neither a selection nor an annotation is passed in, so the dialog has to bring up the stored
    // remark by itself.
    RemarksDlg remarks(article(), {}, {});
    remarks.show();
    support::screenshot(remarks, "remark-dialog");
    EXPECT_EQ(text(remarks).toPlainText(), remarkText);
    text(remarks).appendPlainText("Dritte");
    titles(remarks).setEditText("Zu Dvořák: € – ʃ");
    press(remarks, "Ändern");
    // Carriage returns are taken out because the field separates its lines with bare line feeds.
    EXPECT_EQ(
        typedBookText(AnchorUtils::anchorTextUTF(stored(CollectionType::REMARK)[0])).remove('\r'),
        remarkText + "\nDritte");

    // A fresh dialog shows that the changed remark is also read back correctly, not just stored.
    RemarksDlg again(article(), {}, {});
    again.show();
    EXPECT_EQ(titles(again).currentText(), "Zu Dvořák: € – ʃ");
    EXPECT_EQ(text(again).toPlainText(), remarkText + "\nDritte");
}

TEST_F(AnnotationDialogs, TheEntryFieldShowsTheHeadwordAsTheBookHasIt) {
    // The ř is not in Latin-1, so a headword that passed through that encoding would not match.
    RemarksDlg remarks(entry("LEX", "Dvořák, Antonín"), {}, {});
    remarks.resize(800, 400);
    remarks.show();
    QStringList shown;
    for (const ObjectField* field : remarks.findChildren<ObjectField*>()) {
        for (const QLabel* label : field->findChildren<QLabel*>())
            shown << label->text();
    }
    EXPECT_THAT(shown, Contains("Dvořák, Antonín"));
}

TEST_F(AnnotationDialogs, ButtonsFollowTheModeAndTheTitle) {
    // Leaves out the three buttons expected to be enabled in every state. removeOne does nothing
    // for a label that is absent, so this test says nothing about those three.
    const auto commands = [](const QDialog& dialog) {
        QStringList labels = enabledButtons(dialog);
        for (const char* always : {"...", "Abbrechen", "Hilfe"})
            labels.removeOne(always);
        return labels.join(',');
    };
    // Without a stored bookmark the dialog starts in the mode for a new one, where the date is "-"
    // and only a title that is not blank enables "Einfügen".
    BookmarksDlg first(article(), kSelection, {});
    EXPECT_EQ(first.findChild<QLabel*>("date")->text(), "-");
    titles(first).setEditText("  ");
    EXPECT_EQ(commands(first), "");
    titles(first).setEditText(" x");
    EXPECT_EQ(commands(first), "Einfügen");

    addBookmark("Zeichen");
    // Now a bookmark exists and is shown, so the commands for changing it replace "Einfügen".
    BookmarksDlg dialog(article(), kSelection, {});
    dialog.show();
    EXPECT_EQ(commands(dialog), "Gehe zu,Neu,Ändern,Entfernen");
    press(dialog, "Neu");
    EXPECT_EQ(commands(dialog), "");
    // The Down key leaves the new entry for the stored bookmark and so brings its commands back.
    QTest::keyClick(&titles(dialog), Qt::Key_Down);
    EXPECT_EQ(titles(dialog).currentText(), "Zeichen");
    EXPECT_EQ(commands(dialog), "Gehe zu,Neu,Ändern,Entfernen");
}

// What is typed as the dialog opens names a new annotation, never the one shown, which would be
// renamed by Return, the default "Ändern". "Neu" leads to the title, as the help says.
TEST_F(AnnotationDialogs, TypingAsItOpensNeverRenamesTheAnnotationShown) {
    // Each kind comes with a function, since every step needs a newly opened dialog that sees what
    // was stored before.
    const struct {
        CollectionType type;
        std::function<std::unique_ptr<QDialog>()> open;
    } kinds[] = {
        {CollectionType::BOOKMARK,
         [] { return std::make_unique<BookmarksDlg>(article(), kSelection, ObjectPtr()); }},
        {CollectionType::MARKER,
         [] { return std::make_unique<MarkersDlg>(article(), kSelection, ObjectPtr()); }},
        {CollectionType::REMARK,
         [] { return std::make_unique<RemarksDlg>(article(), kSelection, ObjectPtr()); }},
    };
    // Sends the keys to whichever widget has the focus, since where the dialog puts the focus is
    // what is being tested.
    const auto type = [](QDialog& dialog, const QString& keys) {
        dialog.show();
        dialog.activateWindow();
        // Without an active window there may be no focus widget to receive the keys. A failed
        // ASSERT leaves only this lambda, and the test itself goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        if (keys.startsWith("Alt+N ")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
            // A button pressed by its letter is let go a moment later.
            const QWidget* title = titles(dialog).lineEdit();
            // Waits about a second at most, 100 times 10 ms. If the focus does not arrive, the
            // keys land elsewhere and the titles checked afterwards differ.
            for (int wait = 0; wait < 100 && QApplication::focusWidget() != title; ++wait)
                QTest::qWait(10);
        }
        // Takes the last word, so "Alt+N Zweites" types "Zweites" and "Erstes" is typed as it
        // stands.
        QTest::keyClicks(QApplication::focusWidget(), keys.section(' ', -1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    const auto storedTitles = [](CollectionType kind) {
        QStringList shown;
        for (const ObjectPtr& annotation : stored(kind))
            shown << titleOf(annotation);
        // Sorted, so that the comparison does not depend on the order in storage.
        shown.sort();
        return shown;
    };
    for (const auto& [kind, open] : kinds) {
        // With nothing stored, the typed word names a new annotation. From then on "Erstes" is
        // shown, and typing must neither rename it nor add another until Alt+N starts a new one.
        // The dialog made by open() lives until the whole statement ends, and so outlasts the
        // call.
        type(*open(), "Erstes");
        EXPECT_EQ(storedTitles(kind), QStringList{"Erstes"});
        type(*open(), "Zweites");
        EXPECT_EQ(storedTitles(kind), QStringList{"Erstes"});
        type(*open(), "Alt+N Zweites");
        EXPECT_EQ(storedTitles(kind), QStringList({"Erstes", "Zweites"}));

        // The help has to mention the button that the previous step relied on.
        const std::unique_ptr<QDialog> dialog = open();
        dialog->show();
        press(*dialog, "Hilfe");
        EXPECT_THAT(helpShown().toStdString(), HasSubstr("„Neu“"));
    }
}

TEST_F(AnnotationDialogs, AMarkerChangesItsColourAndItsCatalogue) {
    const ObjectPtr folder = catalogAdd(catalogAllMarkers(), "Ordner");
    // A second marker that must keep its colour and its place, to show that only the chosen one is
    // changed.
    const ObjectPtr other =
        AnchorUtils::createMarker("Anderer", catalogAllMarkers(), article(), "", "MARKER2");
    const ObjectPtr marker =
        AnchorUtils::createMarker("Stift", catalogAllMarkers(), article(), "", "MARKER1");

    // Two markers are stored for the article, so the one to edit is passed in.
    MarkersDlg dialog(article(), {}, marker);
    dialog.show();
    EXPECT_EQ(dialog.currentMarkerType(), "MARKER1");
    press(dialog, "Gelb");
    chooseCatalog(dialog, folder);
    press(dialog, "Ändern");

    // Read through the handle from before the dialog: the marker is changed in place, not replaced
    // by a new one.
    EXPECT_EQ(marker->LinkType(), "MARKER0");
    EXPECT_EQ(other->LinkType(), "MARKER2");
    // Brackets hold the content of a folder, so "Stift" was moved into it and no second entry
    // stayed outside.
    EXPECT_EQ(contentsOf(catalogAllMarkers()), "Anderer Ordner(Stift)");
    // The change is reported once, for the article that the marker belongs to.
    ASSERT_EQ(callback.shownEntries.size(), 1u);
    EXPECT_EQ(callback.shownEntries[0].entry, article());
}

TEST_F(AnnotationDialogs, DeletingRefreshesTheCatalogueThatHeldIt) {
    const ObjectPtr folder = catalogAdd(catalogAllRemarks(), "Ordner");
    const ObjectPtr remark = AnchorUtils::createRemark("Notiz", "Text", folder, article(), "");
    // Fetched in advance, because the deleted remark can no longer be asked for its document.
    const ObjectPtr document = AnchorUtils::anchorDestination(remark);
    // Opened on the folder before the deletion, so it shows whether an open tree is brought up to
    // date.
    QtCollectionTree tree(folder);

    RemarksDlg dialog(article(), {}, remark);
    dialog.show();
    // Chosen but not saved. The remark still lies in the folder, and deleting must take it from
    // there and not from the catalogue now named in the dialog.
    chooseCatalog(dialog, catalogAllRemarks());
    press(dialog, "Entfernen");

    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 0);
    EXPECT_FALSE(catalogHasChildren(folder));
    EXPECT_TRUE(stored(CollectionType::NONE).empty());
    // The document with the text goes together with its remark.
    EXPECT_TRUE(objectIsDeleted(document));
}

TEST_F(AnnotationDialogs, TypingTheTitleOfAnotherRemarkDoesNotBringThatUp) {
    addRemark("Notiz", "alt");
    RemarksDlg dialog(article(), kSelection, {});
    beginNew(dialog, "Notiz");
    text(dialog).setPlainText("neu");
    // On Return an editable QComboBox looks for an item with the typed text and selects it. That
    // would load the old remark over "neu", so two remarks with the same title have to come out.
    QTest::keyClick(&titles(dialog), Qt::Key_Return);

    std::vector<std::string> texts;
    for (const ObjectPtr& remark : stored(CollectionType::REMARK))
        texts.push_back(AnchorUtils::anchorTextANSI(remark));
    EXPECT_THAT(texts, UnorderedElementsAre("alt", "neu"));
}

TEST_F(AnnotationDialogs, ATypedRemarkIsNotDroppedWithoutAQuestion) {
    // Two remarks, so that the Down key has another one to go to.
    addRemark("Eins", "alt");
    addRemark("Zwei", "alt");
    const ObjectList remarks = stored(CollectionType::REMARK);
    const QString question = "Möchten Sie Ihre Eingaben verwerfen?";
    RemarksDlg dialog(article(), {}, remarks[0]);
    dialog.show();
    titles(dialog).lineEdit()->selectAll();
    // Typed over the selected title key by key, so the dialog sees an edit by the user and not a
    // value set from code.
    QTest::keyClicks(&titles(dialog), "Titel");
    text(dialog).setPlainText("neu");

    // Next annotation, new annotation, Escape and closing the window: each would lose the typed
    // text.
    const std::function<void()> waysToLeave[] = {
        [&] { QTest::keyClick(&titles(dialog), Qt::Key_Down); },
        [&] { press(dialog, "Neu"); },
        [&] { QTest::keyClick(&dialog, Qt::Key_Escape); },
        [&] { dialog.close(); },
    };
    for (const auto& leave : waysToLeave) {
        // After "Nein" the dialog must stay open with both fields unchanged, "Titel" and "neu".
        // The checks are ASSERTs because the next way out starts from the same state.
        answerNext(question, "Nein");
        leave();
        ASSERT_TRUE(dialog.isVisible());
        ASSERT_EQ(titles(dialog).currentText() + text(dialog).toPlainText(), "Titelneu");
    }

    // "Ja" lets the first way through: the input is dropped and the second remark comes up.
    answerNext(question, "Ja");
    waysToLeave[0]();
    EXPECT_TRUE(isSameObject(dialog.getRemarkObj(), remarks[1]));
    // Nothing unsaved is left now, so no answer is prepared and no question is expected.
    press(dialog, "Neu");
    press(dialog, "Schließen");
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(AnnotationDialogs, PastingFromAnEmptyClipboardKeepsTheRemark) {
    addRemark("Eins", "alt");
    RemarksDlg dialog(article(), {}, stored(CollectionType::REMARK)[0]);
    dialog.show();
    // What the desktop offers when nothing has been copied: no format at all.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    // The key sequence takes the field's own paste path. The clipboard owns the empty QMimeData by
    // now.
    QTest::keySequence(&text(dialog), QKeySequence::Paste);
    EXPECT_EQ(text(dialog).toPlainText(), "alt");
}

TEST_F(AnnotationDialogs, OnAFullDiskNeitherTheOldTextNorTheTypedOneIsLost) {
    const ObjectPtr remark = addRemark("Notiz", "alt");
    RemarksDlg dialog(article(), {}, remark);
    dialog.show();
    text(dialog).setPlainText("neu");
    {
        // Writing fails only as long as this object lives. The block ends before the second
        // attempt, which then has room again.
        const support::FileSizeLimit full(0);
        answerNext("Die Anmerkung konnte nicht geändert werden.");
        press(dialog, "Ändern");
    }
    // The failed change leaves the dialog open and the old text in storage.
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(AnchorUtils::anchorTextANSI(remark), "alt");

    // Nothing is typed again, so "neu" can only come from the field that survived the failure.
    press(dialog, "Ändern");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(AnchorUtils::anchorTextANSI(remark), "neu");
}

// A key file of 64 MiB takes no new block: the user is told so, and every note stays.
TEST_F(AnnotationDialogs, AFullKeyFileIsNamedAndNoNoteIsLost) {
    // 64 << 20 is 67,108,864 bytes. The restart follows so that the file is opened at its new
    // size.
    std::filesystem::resize_file(support::homePath(".tolvane/data/kelvo.ki"), 64 << 20);
    restart();
    // Each title has words of its own, until their keys need a new block.
    std::string refused;
    // Blocks already in the file still have room, so the first titles go in. The loop ends at the
    // first refusal and keeps that title; if all 200 fit, the ASSERT below stops the test.
    for (int number = 0; number < 200 && refused.empty(); ++number) {
        const std::string title = std::to_string(number) + " zeichen" + std::to_string(number) +
                                  " notiz" + std::to_string(number) + std::string(60, 'x');
        if (!addBookmark(title)) refused = title;
    }
    ASSERT_FALSE(refused.empty());
    const std::vector<std::string> before = titlesOf(catalogChildren(catalogAllBookmarks()));
    // The catalogue and the article have to agree, so the refused bookmark was not left in just
    // one of them.
    ASSERT_EQ(std::ssize(before), stored(CollectionType::BOOKMARK).count());
    {
        // Tries the title already known not to fit, this time through the dialog, which must name
        // the reason and stay open.
        BookmarksDlg dialog(article(), kSelection, {});
        beginNew(dialog, QString::fromStdString(refused));
        answerNext("Das Lesezeichen konnte nicht erzeugt werden.\n\n" + kFullKeyFile);
        press(dialog, "Einfügen");
        EXPECT_TRUE(dialog.isVisible());
    }
    restart();
    // The same titles in the same order after reopening: neither refusal has cost or added a
    // bookmark.
    EXPECT_EQ(titlesOf(catalogChildren(catalogAllBookmarks())), before);
    EXPECT_EQ(stored(CollectionType::BOOKMARK).count(), std::ssize(before));
}

TEST_F(AnnotationDialogs, ANewTitleLeavesTheStoredTextAlone) {
    const ObjectPtr remark = addRemark("Notiz", "");
    const ObjectPtr document = AnchorUtils::anchorDestination(remark);
    // The codes inside the text cannot appear in a plain text field, so they would be lost if the
    // dialog wrote its text back although only the title was changed.
    const std::string formatted = "@1@0@2kursiv@0\n";
    ASSERT_TRUE(document->putData(formatted));

    RemarksDlg dialog(article(), {}, remark);
    dialog.show();
    titles(dialog).setEditText("Anders");
    press(dialog, "Ändern");
    EXPECT_EQ(titleOf(remark), "Anders");
    EXPECT_EQ(objectText(document), formatted);
}

TEST_F(AnnotationDialogs, CharactersThatCannotBeStoredAreNotDroppedSilently) {
    // The quotation marks and the Ω can be stored, the Chinese character cannot and becomes a
    // question mark.
    RemarksDlg dialog(article(), {}, {});
    beginNew(dialog, "Notiz");
    text(dialog).setPlainText("„Ω中“");
    // "Nein" stores nothing and keeps the input, so the second press asks again about the same
    // text.
    onNextDialog([](QDialog& question) { press(question, "Nein"); });
    press(dialog, "Einfügen");
    EXPECT_TRUE(stored(CollectionType::NONE).empty());

    onNextDialog([](QDialog& question) { press(question, "Ja"); });
    press(dialog, "Einfügen");
    EXPECT_EQ(AnchorUtils::anchorTextUTF(stored(CollectionType::REMARK)[0]),
              support::bookText(u"„Ω?“"));
}

TEST_F(AnnotationDialogs, TheQuestionNamesEachCharacterThatBecomesAQuestionMarkWhole) {
    // Builds a string from one code point; above U+FFFF that is two QChars.
    const auto character = [](char32_t code) { return QString::fromStdU32String({code}); };
    // More than are named, each in two halves to Qt, after one that is not.
    QString many = "中", manyNamed = "中";
    // Types 41 characters, "中" and 40 faces, but names only 40, the last face being left out. The
    // question then ends in "…", while the title still gets 41 question marks.
    for (char32_t face = U'\U0001F600'; face < U'\U0001F600' + 40; ++face) {
        many += character(face);
        if (face < U'\U0001F600' + 39) manyNamed += ' ' + character(face);
    }
    // What is typed, how the question lists it, and the title that is stored.
    struct Case {
        QString typed;
        QString named;
        QString kept;
    };
    for (const auto& [typed, named, kept] : {
             // The heart stays; only the selector that asks for its colour goes.
             Case{"Ich ❤\uFE0F dich", "U+FE0F", "Ich ❤? dich"},
             // The two letters of a flag, and two signs joined into one.
             {"🇩🇪", "🇩 🇪", "??"},
             {"👩\u200D🔬", "👩 🔬", "?\u200D?"},
             // The flag of Scotland: a black flag and six tags that show nothing.
             {"🏴\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F",
              "🏴 U+E0067 U+E0062 U+E0073 U+E0063 U+E0074 U+E007F", "???????"},
             {many, manyNamed + " …", QString(41, '?')},
         }) {
        BookmarksDlg dialog(article(), kSelection, {});
        beginNew(dialog, typed);
        answerNext("Diese Zeichen können nicht gespeichert werden und werden zu Fragezeichen:\n" +
                       named + "\n\nMöchten Sie trotzdem fortfahren?",
                   "Ja");
        press(dialog, "Einfügen");

        QStringList shown;
        for (const ObjectPtr& bookmark : stored(CollectionType::BOOKMARK))
            shown << titleOf(bookmark);
        // Searched for among all titles, since the bookmarks of the earlier rows are still there.
        EXPECT_TRUE(shown.contains(kept)) << shown.join('|').toStdString();
    }
}

TEST_F(AnnotationDialogs, AnUnidentifiedAdministratorMayOnlyLook) {
    becomeAdministrator();
    // The bookmark is added past the dialog, so there is something to show. "Neu", "Ändern" and
    // "Entfernen" must stay disabled although it is displayed.
    const BookmarksDlg dialog(article(), kSelection, addBookmark("Zeichen"));
    EXPECT_THAT(enabledButtons(dialog),
                UnorderedElementsAre("Gehe zu", "...", "Abbrechen", "Hilfe"));
}

TEST_F(AnnotationDialogs, TheViewerStepsThroughTheRemarksAndOpensTheEditor) {
    // Each text ends with the title of its remark, so the text shown tells which one the viewer
    // has reached.
    for (const char* name : {"eins", "zwei", "drei"})
        addRemark(name, std::string("Text\n") + name);
    const ObjectList remarks = stored(CollectionType::REMARK);

    // Starts at the middle one of three, where both directions are open.
    ShowRemarksDlg viewer(article(), remarks[1]);
    viewer.show();
    support::screenshot(viewer, "remark-viewer");
    EXPECT_THAT(enabledButtons(viewer), IsSupersetOf({"<<", ">>"}));
    press(viewer, ">>");
    EXPECT_EQ(text(viewer).toPlainText(), "Text\n" + titleOf(remarks[2]));
    // The last remark is reached, so there is no further step.
    EXPECT_THAT(enabledButtons(viewer), Not(Contains(">>")));

    // Prepared first, because the editor opens during the press on "Bearbeiten...".
    onNextDialog([](QDialog& editor) {
        titles(editor).setEditText("anders");
        press(editor, "Ändern");
    });
    press(viewer, "Bearbeiten...");
    EXPECT_EQ(titleOf(remarks[2]), "anders");
    // A change saved in the editor also ends the viewer, with the result Accepted.
    EXPECT_EQ(viewer.result(), QDialog::Accepted);
}

}  // namespace
