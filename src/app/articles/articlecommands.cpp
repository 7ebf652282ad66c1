/*
 * Fills the menus with the commands that act on the current entry and keeps them enabled only
 * while they apply. add() creates a command and ties it to the presence of an entry, and require()
 * narrows that by a condition. Both follow the tabs' currentEntryChanged signal, and each command
 * looks up the current article when it runs, so it follows the user from tab to tab.
 */
#include "app/articles/articlecommands.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>

#include "app/articles/articletabs.h"
#include "app/articles/findbar.h"
#include "app/search/searchcontroller.h"
#include "app/window/kelvowidget.h"
#include "base/records/bookobject.h"
#include "config/options/kelvooptions.h"
#include "protocol/localdatabaseprot.h"
#include "viewer/article/tolvaneviewercontainer.h"
#include "viewer/textview/kvbwidget.h"
#include "viewer/util/plainbooktext.h"
#include "viewer/util/qtext.h"

using enum MainMenus::Menu;

namespace {

constexpr int kLongestSearchedSelection = 100;

/// The selection, or without one the whole entry.
void copy(TolvaneViewerContainer& article) {
    // Decided once, so that the plain and the rich form cover the same stretch of the entry.
    const bool selected = article.hasSelection();
    const auto text = selected ? article.getSelectedText() : article.getText();
    // Without text the clipboard keeps what it had.
    if (!text) return;

    auto data = std::make_unique<QMimeData>();
    data->setText(QString::fromStdString(*text));
    if (globalKelvoOptions()->clipboardOptions.copyAsRichText) {
        // Rich text is added beside the plain text, so programs that cannot read RTF still have
        // something to paste.
        if (const auto rich = selected ? article.getSelectedRtfText() : article.getRtfText())
            data->setData("text/rtf", QByteArray::fromStdString(*rich));
    }
    // The clipboard takes ownership of the data.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

void print(TolvaneViewerContainer& article) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, &article);
    // The dialog offers to print the selection only when there is one.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, article.hasSelection());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted) return;
    article.printDocument(printer, LocalDatabaseProt::getCopyright(article.getCurrentArticleObj()));
}

}  // namespace

// Finds the entry's book by its database name. An unknown book gives an empty address, just like a
// book without one, and the homepage command is disabled for both.
std::string publisherAddressOf(const ObjectPtr& entry) {
    const auto& books = LocalDatabaseProt::GetProtocol()->getBookObjects();
    const auto book = books.find(std::string_view(LocalDatabaseProt::getDBName(entry)));
    return book == books.end() ? std::string() : book->second.getPublisherUrl();
}

// Takes the tabs from the window, so the window must have them before this object is made. The
// find bar is captured by reference in several commands and has to outlive them.
ArticleCommands::ArticleCommands(KelvoWidget& window, FindBar& findBar)
    : window_(window), tabs_(window.tabs()) {
    addFileCommands();
    addEditCommands(findBar);
    addViewCommands();
    addBookCommands();
    connect(&tabs_, &ArticleTabs::findWanted, &findBar, &FindBar::open);
    connect(&tabs_, &ArticleTabs::copyWanted, this, [this] { copy(*tabs_.current()); });
}

// `Keys` is a template parameter so that standard keys, key sequences and plain key combinations
// all reach the menu in their own type. The command dereferences the current article without a
// check; being disabled while there is none is what allows this.
template <class Keys>
QAction* ArticleCommands::add(MainMenus::Menu menu, const QString& text,
                              std::function<void(Article&)> run, Keys keys) {
    QAction* command = window_.menus().add(
        menu, text, [this, run] { run(*tabs_.current()); }, keys);
    // Stays so until the tabs first announce an entry.
    command->setEnabled(false);
    connect(&tabs_, &ArticleTabs::currentEntryChanged, this,
            [this, command] { command->setEnabled(tabs_.current()); });
    return command;
}

// Must follow add() for the same command: Qt calls slots in the order of their connection, so
// add()'s slot first enables the command for any entry and this one may then disable it. In the
// other order the condition would be overwritten. Without an entry the command is already disabled
// and the condition is not asked. Several conditions on one command must all hold.
void ArticleCommands::require(QAction* command, std::function<bool(Article&)> condition) {
    connect(&tabs_, &ArticleTabs::currentEntryChanged, this, [this, command, condition] {
        if (command->isEnabled()) command->setEnabled(condition(*tabs_.current()));
    });
}

void ArticleCommands::addFileCommands() {
    // Opens the current entry a second time, in the new tab, and then hands over to the search for
    // typing.
    QAction* newTab = add(
        kFile, tr("&Neuer Reiter"),
        [this](Article& article) {
            tabs_.browseInNewTab(article.getCurrentArticleObj());
            window_.search().beginTyping();
        },
        QKeySequence::AddTab);
    // Closing a tab behind the current one makes room without changing what is shown.
    const auto roomForTab = [this] { return tabs_.count() < ArticleTabs::kMaxTabs; };
    require(newTab, [roomForTab](Article&) { return roomForTab(); });
    // This slot sets the state outright instead of narrowing it, so it has to ask for a current
    // entry itself.
    connect(&tabs_, &ArticleTabs::countChanged, newTab,
            [this, newTab, roomForTab] { newTab->setEnabled(tabs_.current() && roomForTab()); });
    add(
        kFile, tr("Reiter s&chließen"), [this](Article&) { tabs_.closeTab(tabs_.currentIndex()); },
        QKeySequence::Close);

    window_.menus().addSeparator(kFile);
    // A std::function calls a member function pointer on the article it is given, so such commands
    // need no lambda.
    add(kFile, tr("Artikel &speichern …"), &Article::saveDocument, QKeySequence::Save);
    add(kFile, tr("Als &PDF exportieren …"), &Article::exportPDF);
    add(kFile, tr("&Drucken …"), print, QKeySequence::Print);
}

void ArticleCommands::addEditCommands(FindBar& findBar) {
    add(kEdit, tr("&Kopieren"), copy, QKeySequence::Copy);
    add(kEdit, tr("&Alles auswählen"), &Article::selectAll, QKeySequence::SelectAll);
    add(
        kEdit, tr("Auswahl nach&schlagen"),
        [this](Article& article) { searchForSelection(article); }, Qt::CTRL | Qt::Key_E);

    window_.menus().addSeparator(kEdit);
    add(
        kEdit, tr("&Im Artikel suchen …"), [&findBar](Article&) { findBar.open(); },
        QKeySequence::Find);
    add(
        kEdit, tr("&Nächste Fundstelle"), [&findBar](Article&) { findBar.step(true); },
        QKeySequence::FindNext);
    add(
        kEdit, tr("&Vorige Fundstelle"), [&findBar](Article&) { findBar.step(false); },
        QKeySequence::FindPrevious);
}

void ArticleCommands::addViewCommands() {
    // The history is asked only when currentEntryChanged arrives, so the state of Back and Forward
    // is as fresh as the last such signal.
    require(add(
                kView, tr("&Zurück"), [this](Article&) { tabs_.goBack(); }, QKeySequence::Back),
            [](Article& article) { return article.localHistory().canUndo(); });
    require(
        add(
            kView, tr("&Vorwärts"), [this](Article&) { tabs_.goForward(); }, QKeySequence::Forward),
        [](Article& article) { return article.localHistory().canRedo(); });

    window_.menus().addSeparator(kView);
    add(
        kView, tr("Zum &Artikeltext"), [](Article& article) { article.canvas().setFocus(); },
        Qt::Key_F6);
    // Not the desktop's keys for these: they add the keyboard's Back and Forward keys, which would
    // then mean two commands and so none, and Ctrl+Shift+Backtab, which pressing Ctrl+Shift+Tab
    // does not match.
    add(
        kView, tr("&Nächster Reiter"), [this](Article&) { showNeighbourTab(1); },
        QKeySequence(Qt::CTRL | Qt::Key_Tab));
    add(
        kView, tr("V&origer Reiter"), [this](Article&) { showNeighbourTab(-1); },
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab));
}

void ArticleCommands::addBookCommands() {
    window_.menus().addSeparator(kBooks);
    // Asked anew for each entry, since the next one may come from another book.
    require(
        add(kBooks, tr("&Zusätze zum Buch"), [this](Article&) { window_.slotAddition(); }),
        [](Article& article) {
            return LocalDatabaseProt::GetProtocol()->hasAddition(article.getCurrentArticleObj());
        });
    require(add(kBooks, tr("&Homepage des Verlags"),
                [this](Article&) { window_.slotShowPublisherWebpage(); }),
            [](Article& article) {
                return !publisherAddressOf(article.getCurrentArticleObj()).empty();
            });
}

// The menu command is enabled for any entry, selected text or not, so the missing selection is
// handled here, by doing nothing.
void ArticleCommands::searchForSelection(Article& article) {
    if (!article.hasSelection()) return;
    const QString text = QString::fromStdString(article.getSelectedText().value_or(""));
    // White space is collapsed before the cut, so line breaks and runs of spaces in the selection
    // do not use up the hundred characters.
    window_.search().searchFor(text.simplified().left(kLongestSearchedSelection));
}

void ArticleCommands::showNeighbourTab(int step) {
    // Adding the count keeps the sum from going negative: with three tabs, a step of -1 from tab 0
    // gives (0 - 1 + 3) % 3 = 2, and a step of 1 from tab 2 gives 6 % 3 = 0. A single tab leads
    // back to itself. The count must not be 0, which holds because these commands need a current
    // entry.
    tabs_.setCurrentIndex((tabs_.currentIndex() + step + tabs_.count()) % tabs_.count());
}
