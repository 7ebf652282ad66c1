#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextEdit>

#include "facade/objects/attributes.h"
#include "personal/annotations/anchorutils.h"
#include "personal/backup/backup.h"
#include "personal/catalogs/cataloginfo.h"
#include "personal/editor/richtextdocument.h"
#include "personal/editor/utfedit.h"
#include "personal/tree/qtcollectiontree.h"
#include "support/booktext.h"
#include "support/filedialog.h"
#include "support/filesizelimit.h"
#include "userbooktest.h"
#include "viewer/anchors/textposition.h"

namespace {

using support::press;

constexpr char kNotStored[] = "Das Objekt konnte nicht in die Datenbank eingefügt werden.";

struct ShownEditor : UtfEdit {
    explicit ShownEditor(const ObjectPtr& object = {}) : UtfEdit(nullptr, object) { show(); }

    void type(const QString& text) { body.insertPlainText(text); }
    void typeAs(const QString& format, const QString& text) {
        press(*this, format);
        type(text);
        press(*this, format);
    }

    QLineEdit& title = *findChild<QLineEdit*>();
    QTextEdit& body = *findChild<QTextEdit*>();
};

using EntryEditor = UserBookTest;

TEST_F(EntryEditor, StoresAllSixFormatsAndTheEntryIsFound) {
    addUserBook(0);
    const std::string expected =
        "@1Rose\n@0\\\\\n@7fett@0 @2kursiv@0 \\u{unten} \\sup{hoch} \\sub{tief} @5rot@6 "
        "schwarz\\\\\n";
    {
        ShownEditor editor;
        EXPECT_FALSE(enabledButtons(editor).contains("Erzeugen"));
        editor.title.setText("Rose");
        for (const auto& [format, word] : {std::pair("Fett", "fett"),
                                           {"Kursiv", "kursiv"},
                                           {"Unterstrichen", "unten"},
                                           {"Hochgestellt", "hoch"},
                                           {"Tiefgestellt", "tief"},
                                           {"Rot", "rot"}}) {
            editor.typeAs(format, word);
            editor.type(" ");
        }
        editor.type("schwarz");
        support::screenshot(editor, "entry-new");
        press(editor, "Erzeugen");
        EXPECT_EQ(editor.result(), QDialog::Accepted);
        EXPECT_EQ(objectText(editor.userbookEntry()), expected);
    }
    EXPECT_TRUE(Backup::isPersonalDataModified());

    restart();
    EXPECT_EQ(search(0, "Rose"), Texts{expected});
    for (const char* word : {"rose", "fett", "kursiv", "unten", "hoch", "tief", "rot", "schwarz"})
        EXPECT_EQ(search(0, word, true), Texts{expected}) << word;
}

TEST_F(EntryEditor, AnEntryIsUnchangedAfterBeingSavedThreeTimes) {
    const QString awkward = "@ \\ { } ~ < & > &amp; @0 @1 \\\\ \\u{x} äöüß Dvořák € – ʃ „ “";
    const QString title = "A<B " + awkward + QString(60, 'x');
    QString typed;
    std::string stored;
    {
        ShownEditor editor(addUserBook(0));
        editor.title.setText(title);
        editor.type("\n  " + awkward + "\n\n\n");
        for (const char* format : {"Fett", "Unterstrichen", "Hochgestellt", "Rot"})
            editor.typeAs(format, awkward + " \n" + awkward);
        editor.type("\n\n");
        typed = editor.body.toPlainText();
        press(editor, "Erzeugen");
        stored = objectText(editor.userbookEntry());
    }

    for (int round = 0; round < 3; ++round) {
        restart();
        ASSERT_EQ(catalogChildren(book(0)).count(), 1);
        ShownEditor editor(catalogChildren(book(0))[0]);
        EXPECT_EQ(editor.title.text(), title);
        EXPECT_EQ(editor.body.toPlainText(), typed);
        EXPECT_EQ("@0\\\\\n" + QtRichEditText_to_UTF(richTextOf(*editor.body.document())),
                  UTFBody(stored));
        support::screenshot(editor, "entry-change");
        press(editor, "Ändern");
        EXPECT_EQ(editor.result(), QDialog::Accepted);
        EXPECT_EQ(objectText(editor.userbookEntry()), stored);
    }
    EXPECT_EQ(search(0, "amp", true), Texts{stored});
}

TEST_F(EntryEditor, AChangedEntryIsFoundOnlyByItsNewWords) {
    ShownEditor editor(addEntry(addUserBook(0), "Rose", "Dorn"));
    editor.title.setText("Tulpe");
    editor.body.selectAll();
    press(editor, "Hochgestellt");
    press(editor, "Tiefgestellt");
    press(editor, "Unterstrichen");
    editor.type("Zwiebel");
    press(editor, "Ändern");

    const Texts changed{"@1Tulpe\n@0\\\\\n\\u{Zwiebel}\\\\\n"};
    EXPECT_EQ(search(0, "Tulpe"), changed);
    EXPECT_EQ(search(0, "Zwiebel", true), changed);
    EXPECT_EQ(search(0, "Rose"), Texts{});
    EXPECT_EQ(search(0, "Dorn", true), Texts{});
}

TEST_F(EntryEditor, ANewTitleKeepsWhatTheEditorCannotShow) {
    const std::string body = "\\S{Haus;WB;Haus} \xA4\xB9\tEnde";
    ShownEditor editor(addEntry(addUserBook(0), "Rose", body));
    editor.title.setText("Tulpe");
    press(editor, "Ändern");
    EXPECT_EQ(search(0, "Tulpe"), Texts{composeUserEntry("Tulpe", body)});
}

TEST_F(EntryEditor, StoresInTheChosenDictionary) {
    addUserBook(0);
    addUserBook(1);
    ShownEditor editor(book(0));
    support::onNextDialog([](QDialog& chooser) {
        chooser.findChild<QtCollectionTree*>()->selectObject(book(1));
        press(chooser, "OK");
    });
    press(editor, "...");
    editor.title.setText("Rose");
    press(editor, "Erzeugen");
    EXPECT_EQ(contentsOf(catalogAllUserBooks()), "Eigenes 0 Eigenes 1(Rose)");
}

TEST_F(EntryEditor, KeepsWhatWasTypedUntilItIsStored) {
    ShownEditor editor;
    editor.title.setText("Rose");
    const QString text(20000, 'x');
    editor.type(text);
    answerNext(kNotStored);
    press(editor, "Erzeugen");

    editor.setCatalog(addUserBook(0));
    {
        const support::FileSizeLimit fullDisk(10000);
        answerNext(kNotStored);
        press(editor, "Erzeugen");
    }
    answerNext("Möchten Sie Ihre Eingaben verwerfen?", "Nein");
    QTest::keyClick(&editor, Qt::Key_Escape);
    ASSERT_TRUE(editor.isVisible());
    EXPECT_FALSE(Backup::isPersonalDataModified());

    press(editor, "Erzeugen");
    EXPECT_EQ(contentsOf(book(0)), "Rose");
    EXPECT_THAT(objectText(editor.userbookEntry()), testing::HasSubstr(text.toStdString()));
}

TEST_F(EntryEditor, PastingFromAnEmptyClipboardKeepsTheText) {
    ShownEditor editor;
    editor.type("Rose");
    // What the desktop offers when nothing has been copied: no format at all.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    QTest::keySequence(&editor.body, QKeySequence::Paste);
    EXPECT_EQ(editor.body.toPlainText(), "Rose");

    QGuiApplication::clipboard()->setText(" rot");
    QTest::keySequence(&editor.body, QKeySequence::Paste);
    EXPECT_EQ(editor.body.toPlainText(), "Rose rot");
}

TEST_F(EntryEditor, AFailedChangeIsReportedAndLeavesTheEntry) {
    const ObjectPtr entry = addEntry(addUserBook(0), "Rose");
    const std::string before = objectText(entry);
    Editor editor(entry);
    {
        // Room for the text, but not for a new record.
        const support::FileSizeLimit fullDisk(
            support::readFile(personalPath("userbk0.pco")).size());
        EXPECT_FALSE(editor.replaceUserBookEntry("Tulpe", "@1Tulpe"));
    }
    EXPECT_EQ(editor.messages, 1);
    EXPECT_EQ(objectText(entry), before);
    EXPECT_EQ(objectTitle(entry), "Rose");
}

TEST_F(EntryEditor, AsksBeforeACharacterIsLost) {
    ShownEditor editor(addUserBook(0));
    editor.title.setText("Pi");
    // Ș has the code that the books give to ß.
    editor.type("„π“ – 3\t€ 中Ș");
    support::onNextDialog([](QDialog& question) { press(question, "Nein"); });
    press(editor, "Erzeugen");
    EXPECT_FALSE(editor.userbookEntry());

    support::onNextDialog([](QDialog& question) { press(question, "Ja"); });
    press(editor, "Erzeugen");
    EXPECT_EQ(objectText(editor.userbookEntry()),
              "@1Pi\n@0\\\\\n" + support::bookText(u"„π“ – 3 € ??") + "\\\\\n");
}

TEST_F(EntryEditor, ImportsTextAndHtmlOrElseKeepsItsText) {
    ShownEditor editor(addUserBook(0));
    const std::string path = support::sandboxPath("import.txt");
    const auto import = [&](std::string_view content) {
        support::writeFile(path, content);
        support::chooseNextFile(path);
        press(editor, "Importieren");
        return editor.body.toPlainText();
    };
    EXPECT_EQ(
        import("<html><head><title>Kopf</title></head>\n<body>\n  <p>Ein\n   <i>Satz</i></p>\n"
               "<p>Zwei</p>\n</body></html>"),
        "Kopf\nEin Satz\nZwei");
    EXPECT_EQ(import("a < b & c\nweiter\n\nTür\n"), "a < b & c weiter\nTür");

    // Reading this file fails for everyone.
    support::chooseNextFile("/proc/self/mem",
                            [] { answerNext("Die Datei konnte nicht gelesen werden."); });
    press(editor, "Importieren");
    EXPECT_EQ(editor.body.toPlainText(), "a < b & c weiter\nTür");

    editor.body.undo();
    EXPECT_EQ(editor.body.toPlainText(), "Kopf\nEin Satz\nZwei");
}

TEST_F(EntryEditor, AsksBeforeAnImportedCharacterIsLost) {
    ShownEditor editor(addUserBook(0));
    const std::string path = support::sandboxPath("import.txt");
    const QString question =
        "Diese Zeichen können nicht gespeichert werden und werden zu Fragezeichen:\n\u4E00\n\n"
        "Möchten Sie trotzdem fortfahren?";
    editor.type("Mein Text");
    // A page may give its characters by number.
    for (const char* content : {"\uFB01nden \u4E00", "<p>&#64257;nden &#19968;</p>"}) {
        support::writeFile(path, content);
        const QString before = editor.body.toPlainText();
        support::chooseNextFile(path, [&] { answerNext(question, "Nein"); });
        press(editor, "Importieren");
        EXPECT_EQ(editor.body.toPlainText(), before) << content;

        support::chooseNextFile(path, [&] { answerNext(question, "Ja"); });
        press(editor, "Importieren");
        EXPECT_EQ(editor.body.toPlainText(), "finden ?") << content;
    }
}

TEST_F(EntryEditor, AnAdministratorMustIdentifyFirst) {
    becomeAdministrator();
    ASSERT_TRUE(identifyServer.identify(kPassword));
    const ObjectPtr entry = addEntry(addUserBook(0), "Rose");
    ASSERT_FALSE(identifyServer.identify("falsch"));

    const Files before = personalFiles();
    Editor editor(entry);
    EXPECT_FALSE(editor.createUserBookEntry("Tulpe", "@1Tulpe", book(0)));
    EXPECT_FALSE(editor.replaceUserBookEntry("Tulpe", "@1Tulpe"));
    EXPECT_EQ(editor.messages, 2);
    EXPECT_TRUE(personalFiles() == before);
}

TEST_F(EntryEditor, AnnotationsKeepTheirWordsWhenTheTextChanges) {
    // "α" and "ü" take two bytes each.
    const std::string head = "@1Rose\n@0\\\\\n\xA4\xB9 ";
    const std::string before = head + "Anfang gelb Mitte Ende\\\\\n";
    const char* const chosen[] = {"gelb", "Anfang gelb Mitte", "Ende", "Anfang", "elb"};
    const struct {
        std::string after;
        std::vector<std::string> lit;  // what each of the chosen places holds afterwards
    } cases[] = {
        {head + "Neu Anfang gelb Mitte Ende\\\\\n",
         {"gelb", "Anfang gelb Mitte", "Ende", "Anfang", "elb"}},
        {head + "Anfang sehr gelb Mitte Ende\\\\\n",
         {"gelb", "Anfang sehr gelb Mitte", "Ende", "Anfang", "elb"}},
        {head + "Anfang gelb Mitte Ende gut\\\\\n",
         {"gelb", "Anfang gelb Mitte", "Ende", "Anfang", "elb"}},
        {"@1Rose\n@0\\\\\nNeu \xA4\xB9 Anfang gelb Mitte Ende gut\\\\\n",
         {"gelb", "Anfang gelb Mitte", "Ende", "Anfang", "elb"}},
        {head + "Anfang Mitte Ende\\\\\n", {"", "Anfang Mitte", "Ende", "Anfang", ""}},
        {head + "Anfang gr\xA0\xFCn Mitte Ende\\\\\n",
         {"gr\xA0\xFCn", "Anfang gr\xA0\xFCn Mitte", "Ende", "Anfang", "gr\xA0\xFCn"}},
        {"@1Rose\n@0\\\\\nganz anders\\\\\n", {"", "", "", "anders", ""}},
        {"@1Rosen\n@0\\\\\n\xA4\xB9 Anfang gelb Mitte Ende\\\\\n",
         {"gelb", "Anfang gelb Mitte", "Ende", "Anfang", "elb"}},
    };
    const ObjectPtr book = addUserBook(0);
    for (const auto& [after, lit] : cases) {
        const ObjectPtr entry = addEntry(book, "Rose");
        ASSERT_TRUE(Editor(entry).replaceUserBookEntry("Rose", before));
        for (const char* words : chosen) {
            const int start = static_cast<int>(before.find(words));
            const std::string place =
                TextPosition(start, start + static_cast<int>(strlen(words)), -1).anchorPosition();
            if (words == chosen[3]) {
                ASSERT_TRUE(
                    AnchorUtils::createRemark("Notiz", "Text", catalogAllRemarks(), entry, place));
            } else {
                ASSERT_TRUE(AnchorUtils::createSimpleMarker(entry, place, "MARKER0"));
            }
        }

        const std::string title = after.substr(2, after.find('\n') - 2);
        ASSERT_TRUE(Editor(entry).replaceUserBookEntry(title, after));
        const std::string text = objectText(entry);
        ASSERT_EQ(text, after);
        std::vector<std::string> found;
        const ObjectList anchors = AnchorUtils::getArticleAnchors(entry);
        for (int index = 0; index < anchors.count(); ++index) {
            const TextPosition place(anchors[index]);
            ASSERT_LE(place.selEnd(), std::ssize(text)) << after;
            found.push_back(text.substr(place.selStart(), place.selEnd() - place.selStart()));
        }
        EXPECT_THAT(found, testing::UnorderedElementsAreArray(lit)) << after;
    }
}

}  // namespace
