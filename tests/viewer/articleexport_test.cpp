/*
 * Takes an entry or a picture out of the viewer in each way on offer, as copied text and RTF,
 * saved files, PDF and print, and checks the content, the rights notice and the file names.
 * `chooseFile` sets up the answers to the coming dialogs and must run before the call that opens
 * them; `contentOf` then reads the result from the sandbox. The last test needs no article window:
 * it hands raw markup to a script that plays the external editor.
 */
#include "viewer/article/articleexport.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>

#include "articlefixture.h"
#include "base/files/wholefile.h"
#include "config/settings/profile.h"
#include "support/booktext.h"
#include "viewer/article/utfsourcedialog.h"
#include "viewer/pictures/creditedpicture.h"
#include "viewer/util/dialogfolder.h"
#include "viewer/util/qtext.h"

using support::sandboxPath;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::Optional;
using testing::StartsWith;

namespace {

constexpr char kNotice[] = "frei verwendbar";

// A missing file gives the text "no such file", so an expectation fails with a readable message.
std::string contentOf(const std::string& name) {
    return readWholeFile(sandboxPath(name)).value_or("no such file");
}

class ArticleExport : public ArticleTest {
protected:
    void SetUp() override {
        ArticleTest::SetUp();
        show("LEX", "Hanse");
    }

    /// Answers the next file dialog, and presses `button` in the message box that is to follow.
    void chooseFile(const std::string& name, const QString& filter, const QString& button = {}) {
        // The captures are copies, because the handler runs after this function has returned and
        // references to its parameters would no longer be valid.
        support::onNextDialog([=, this](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            files.selectNameFilter(filter);
            // Only Qt's own file dialog has a child named `fileNameEdit`. The name goes in as if
            // typed, without an extension unless the test gives one.
            files.findChild<QLineEdit*>("fileNameEdit")->setText(fromPath(sandboxPath(name)));
            // The handler for the message box has to be in place before `accept()`, since the box
            // can follow before control returns to the test.
            if (!button.isEmpty()) {
                support::onNextDialog([=, this](QDialog& box) {
                    message = dynamic_cast<QMessageBox&>(box).text();
                    support::press(box, button);
                });
            }
            dialog.accept();
        });
    }

    // The text of the message box last answered through `chooseFile`; it stays empty until a
    // button has been asked for and its box has come.
    QString message;
};

TEST_F(ArticleExport, AddsTheRightsNoticeToAllButShortQuotations) {
    const ObjectPtr article = entry("LEX", "Hanse");
    // The limit lies between 128 and 129 characters: 128 come back with their size unchanged, 129
    // get the notice.
    EXPECT_EQ(addCopyrightIfNecessary(std::string(128, 'x'), article).size(), 128u);
    EXPECT_THAT(addCopyrightIfNecessary(std::string(129, 'x'), article), HasSubstr(kNotice));

    EXPECT_THAT(*window->getRtfText(), AllOf(StartsWith("{\\rtf"), HasSubstr(kNotice)));
    // Nothing is selected yet, so both calls draw on the entry as a whole. The plain text carries
    // the notice, the RTF does not.
    EXPECT_THAT(*window->getSelectedText(), AllOf(StartsWith("Hanse"), HasSubstr(kNotice)));
    EXPECT_THAT(*window->getSelectedRtfText(), AllOf(HasSubstr("1669"), Not(HasSubstr(kNotice))));

    // The end is exclusive and lies before the blank in front of "und". The 12 characters of
    // "Pelze, Wachs" are far below the limit, so no notice follows them.
    window->selectRange(offsetOf("Pelze"), offsetOf(" und Getreide"));
    EXPECT_EQ(*window->getSelectedText(), "Pelze, Wachs");
    EXPECT_THAT(*window->getSelectedRtfText(), AllOf(HasSubstr("Wachs"), Not(HasSubstr("1669"))));
}

// A middle click in another program pastes the selection as it would be copied, but without a
// selection there is nothing to paste: not the whole entry, which copying would give.
TEST_F(ArticleExport, OffersTheSelectionToAMiddleClickAsItCopies) {
    EXPECT_EQ(window->getPrimarySelectionText(), std::nullopt);

    window->selectRange(offsetOf("Pelze"), offsetOf(" und Getreide"));
    EXPECT_EQ(window->getPrimarySelectionText(), "Pelze, Wachs");

    window->selectAll();
    EXPECT_THAT(window->getPrimarySelectionText(),
                Optional(AllOf(StartsWith("Hanse"), HasSubstr("1669"), HasSubstr(kNotice))));
}

TEST_F(ArticleExport, CopiesAPieceOfATableInItsCellsAndRows) {
    show("LEX", "Sonnensystem");
    // The exclusive end falls inside a cell: "08" is left out and only the "1" before it is taken.
    // Cells are separated by tabs and rows by line breaks, in RTF by \tab and \par.
    window->selectRange(offsetOf("kur"), offsetOf("08"));
    EXPECT_EQ(*window->getSelectedText(), "kur\t58\t4879\t88 Tage\nVenus\t1");
    EXPECT_THAT(*window->getSelectedRtfText(),
                HasSubstr("kur\\tab 58\\tab 4879\\tab 88 Tage\\par Venus\\tab 1"));
}

TEST_F(ArticleExport, SavesEachFormatUnderItsExtension) {
    // The extension is added unless the name already ends in it, and case counts: "entry.TXT"
    // becomes "entry.TXT.txt", "page.html" stays as it is and "letter" becomes "letter.rtf".
    // `mark` is a piece of text expected in that format.
    const struct {
        const char *typed, *filter, *file, *mark;
    } cases[] = {
        {"entry.TXT", "Text (*.txt)", "entry.TXT.txt", "Nowgorod.\nWaren"},
        {"page.html", "HTML (*.html)", "page.html", "</"},
        {"letter", "RTF (*.rtf)", "letter.rtf", "{\\rtf"},
    };
    for (const auto& [typed, filter, file, mark] : cases) {
        chooseFile(typed, filter);
        window->saveDocument();
        EXPECT_THAT(contentOf(file),
                    AllOf(HasSubstr(mark), HasSubstr("Nowgorod"), HasSubstr(kNotice)));
    }

    // A dot in a folder's name is not an extension, so "a.b/report" gains ".pdf". "report.final"
    // has an extension of its own and keeps it, though the content is PDF.
    support::makeFolder(sandboxPath("a.b"));
    for (const auto& [typed, file] :
         {std::pair{"a.b/report", "a.b/report.pdf"}, std::pair{"report.final", "report.final"}}) {
        chooseFile(typed, "*.pdf");
        window->exportPDF();
        // Only the first 12 bytes are compared, so a failure prints a short text and not a whole
        // binary file.
        EXPECT_THAT(contentOf(file).substr(0, 12), StartsWith("%PDF")) << file;
    }
}

TEST_F(ArticleExport, KeepsEveryCharacterOfTheBooksOnTheClipboardAndInSavedFiles) {
    const QString lines[] = {"Haus [haʊs]", "[ʃə] αΩ → ≤ ♂ € č Ł œ Ũ –"};
    useEntries("== Zeichen\n\n" + lines[0].toStdString() + "\n\n" + lines[1].toStdString() + "\n");
    show(ownEntry("Zeichen"));

    QString proposed;
    // `chooseFile` will not do here: the name that the dialog proposes must be read before it is
    // overwritten.
    support::onNextDialog([&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        proposed = files.directory().filePath(files.findChild<QLineEdit*>("fileNameEdit")->text());
        files.selectNameFilter("Text (*.txt)");
        files.findChild<QLineEdit*>("fileNameEdit")->setText(fromPath(sandboxPath("signs")));
        dialog.accept();
    });
    // Read before the save, which changes the folder that `inDialogFolder` starts from.
    const QString offered = inDialogFolder("Zeichen");
    window->saveDocument();
    // The title, in the folder chosen last; the next dialog starts where this one ended.
    EXPECT_EQ(proposed, offered);
    EXPECT_EQ(QDir(inDialogFolder()), QDir(fromPath(sandboxPath())));
    chooseFile("signs.html", "HTML (*.html)");
    window->saveDocument();

    const std::string markup = wholeMarkup(window->canvas());
    const std::string html = contentOf("signs.html");
    EXPECT_THAT(html, HasSubstr("<meta charset=\"utf-8\">"));
    for (const std::string& exported : {*window->getText(), contentOf("signs.txt"), html}) {
        const QString text = QString::fromStdString(exported);
        // Bytes that are not valid UTF-8 would turn into replacement characters on the way through
        // `QString` and come back different.
        EXPECT_EQ(text.toUtf8().toStdString(), exported) << "not UTF-8";
        EXPECT_FALSE(text.contains('\r'));
        for (const QString& line : lines) {
            EXPECT_TRUE(text.contains(line)) << exported;
            // The markup must hold the same characters in the form `support::bookText` gives them,
            // so the exports are compared with characters that really are in the entry.
            const std::u16string characters = line.toStdU16String();
            EXPECT_THAT(markup, HasSubstr(support::bookText(characters))) << exported;
        }
    }
}

TEST_F(ArticleExport, AsksBeforeTheAddedExtensionReplacesAFile) {
    // The name typed later is only "notes", which is neither of these files. The clash arises once
    // the extension has been added.
    ASSERT_TRUE(replaceWholeFile(sandboxPath("notes.txt"), "precious"));
    ASSERT_TRUE(replaceWholeFile(sandboxPath("notes.pdf"), "precious"));

    chooseFile("notes", "Text (*.txt)", "Nein");
    window->saveDocument();
    chooseFile("notes", "*.pdf", "Nein");
    window->exportPDF();
    EXPECT_EQ(contentOf("notes.txt") + contentOf("notes.pdf"), "preciousprecious");

    chooseFile("notes", "Text (*.txt)", "Ja");
    window->saveDocument();
    EXPECT_THAT(contentOf("notes.txt"), HasSubstr("Nowgorod"));
}

TEST_F(ArticleExport, ReportsAFileThatCannotBeWritten) {
    // With the four characters of ".rtf" or ".pdf" the name has 257 bytes, above the 255 that
    // common Linux file systems allow, while the 253 typed are still within the limit.
    const std::string tooLong(253, 'x');  // once it has its extension
    chooseFile(tooLong, "RTF (*.rtf)", "OK");
    window->saveDocument();
    EXPECT_TRUE(message.contains("x.rtf\" konnte nicht geschrieben werden"));

    chooseFile(tooLong, "*.pdf", "OK");
    window->exportPDF();
    EXPECT_TRUE(message.contains("x.pdf\" konnte nicht geschrieben werden"));

    // `/dev/full` can be opened but refuses every write, so this failure appears only while the
    // data is being written.
    EXPECT_FALSE(savePdf(window->canvas(), "", "/dev/full"));
}

/// A text in a PDF file's information: big-endian UTF-16 after its mark, in parentheses.
std::string pdfText(const QString& text) {
    std::string written = "(\xfe\xff";
    for (const char16_t character : text.toStdU16String()) {
        // The high byte comes first. Either byte may equal a parenthesis or a backslash and then
        // needs a backslash before it: the "(" of "Kogge (č)" is 00 28 and is written as 00 5C 28.
        for (const char byte : {char(character >> 8), char(character & 0xff)}) {
            if (byte == '(' || byte == ')' || byte == '\\') written += '\\';
            written += byte;
        }
    }
    return written + ')';
}

// A print queue lists the job under that name, and a printer that writes files uses it.
TEST_F(ArticleExport, NamesThePrintOfAnEntryOrAPictureAfterItsTitle) {
    show("LEX", "Dvořák, Antonín");
    QPrinter printer;
    // With an output file name the printer writes a PDF and needs no print queue, so the title can
    // be read back from the file.
    printer.setOutputFileName(fromPath(sandboxPath("entry.pdf")));
    window->printDocument(printer);
    EXPECT_THAT(contentOf("entry.pdf"), HasSubstr("/Title " + pdfText("Dvořák, Antonín")));

    CreditedPicture credited{QImage(20, 10, QImage::Format_RGB32), "Alle Rechte", "Kogge (č)"};
    // The pixels of a `QImage` made from a size are undefined until it is filled.
    credited.picture.fill(Qt::blue);
    printer.setOutputFileName(fromPath(sandboxPath("picture.pdf")));
    ASSERT_TRUE(credited.print(printer));
    EXPECT_THAT(contentOf("picture.pdf"), HasSubstr("/Title " + pdfText(credited.title)));
}

TEST_F(ArticleExport, PrintsAPictureOrSaysThatItCannot) {
    CreditedPicture credited{QImage(3000, 200, QImage::Format_RGB32), "Alle Rechte", "Breit"};
    credited.picture.fill(Qt::red);
    QPrinter printer;
    printer.setOutputFileName(fromPath(sandboxPath("picture.pdf")));
    EXPECT_TRUE(credited.print(printer));
    // The picture must reach the file with all its 3000 columns, not reduced to what the page
    // shows.
    EXPECT_THAT(contentOf("picture.pdf"), HasSubstr("/Width 3000"));

    // The folder "nowhere" does not exist, so the file cannot be created and the result must say
    // so.
    printer.setOutputFileName(fromPath(sandboxPath("nowhere/picture.pdf")));
    EXPECT_FALSE(credited.print(printer));
}

TEST(SourceDialog, CopiesTheIdAndHandsTheVeryBytesToTheEditor) {
    const support::GuiApplication application;
    const std::string editor = sandboxPath("editor");
    // A shell script plays the editor: it moves the file named by its first argument to `edited`,
    // where the test can read it. The mode 0700 makes it executable.
    const std::string script = "#!/bin/sh\nmv \"$1\" '" + sandboxPath("edited") + "'\n";
    ASSERT_TRUE(replaceWholeFile(editor, script, 0700));
    writeProfileString("Settings", "editor", editor);

    // The bytes A0 and FC do not form valid UTF-8 here, so any conversion on the way to the editor
    // would alter them.
    const std::string markup = "@C%ID=wb_17a\n<b>T\xA0\xFCr</b>";
    UTFSourceDialog dialog;
    dialog.setText(markup);
    dialog.show();
    support::press(dialog, "ID kopieren");
    support::press(dialog, "Editor");

    // Markup without an ID must leave the clipboard alone: it still holds the ID copied from the
    // first text.
    dialog.setText("no id");
    support::press(dialog, "ID kopieren");
    EXPECT_EQ(QApplication::clipboard()->text(), "wb_17a");
    // The editor is a process of its own and its file may appear later. Until then `contentOf`
    // gives "no such file", which differs from the markup.
    EXPECT_TRUE(QTest::qWaitFor([&] { return contentOf("edited") == markup; }));
}

}  // namespace
