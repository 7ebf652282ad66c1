// The article window's commands that take the entry out of it, and the menu that offers them.

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPrinter>

#include "config/settings/profile.h"
#include "protocol/localdatabaseprot.h"
#include "view/export/utfconverter.h"
#include "viewer/article/articleexport.h"
#include "viewer/article/entrydocument.h"
#include "viewer/article/exportdialogs.h"
#include "viewer/article/tolvaneviewercontainer.h"
#include "viewer/article/utfsourcedialog.h"
#include "viewer/images/qtimages.h"
#include "viewer/textview/kvbwidget.h"
#include "viewer/util/plainbooktext.h"

namespace {

// Any value but 0 turns it on; without the setting it is off.
bool isDebugging() {
    return getProfileInt("Settings", "debug", 0) != 0;
}

}  // namespace

QString TolvaneViewerContainer::entryTitle() const {
    return plainEntryTitle(getCurrentArticleObj());
}

// Goes by the length of the markup passed in, so a short selection from a long entry stays without
// the notice.
std::string TolvaneViewerContainer::withNotice(std::string markup) const {
    return addCopyrightIfNecessary(std::move(markup), getCurrentArticleObj());
}

// The notice is appended while the text is still markup, so that the converter handles both in one
// pass.
std::optional<std::string> TolvaneViewerContainer::getText() const {
    if (!entry_) return std::nullopt;
    return UTFConverter::utfToUnicodeText(withNotice(wholeMarkup(*canvas_)));
}

std::optional<std::string> TolvaneViewerContainer::getRtfText() const {
    if (!entry_) return std::nullopt;
    return UTFConverter::utfToRtf(withNotice(wholeMarkup(*canvas_)));
}

std::string TolvaneViewerContainer::plainSelection(const RString& selection) const {
    // The text before the selection is a separate argument, so it neither counts towards the
    // length that calls for a notice nor becomes part of the markup that gets one.
    return UTFConverter::utfToUnicodeText(withNotice(selection), canvas_->getTextBeforeSelection());
}

std::optional<std::string> TolvaneViewerContainer::getSelectedText() const {
    const RString selection = canvas_->getSelectedText();
    // Without a selection the whole entry is meant; getText() also covers the window without an
    // entry.
    if (selection.empty()) return getText();
    return plainSelection(selection);
}

// Unlike getSelectedText(), gives nothing when nothing is selected, so that offerSelection() does
// not offer a whole entry that the user never marked.
std::optional<std::string> TolvaneViewerContainer::getPrimarySelectionText() const {
    const RString selection = canvas_->getSelectedText();
    if (!entry_ || selection.empty()) return std::nullopt;
    return plainSelection(selection);
}

// A long selection carries the rights notice, as it does when copied; a word or a short phrase
// goes as it is shown.
void TolvaneViewerContainer::offerSelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Not every platform has a selection clipboard beside the ordinary one; X11 does.
    if (!clipboard->supportsSelection()) return;
    // When the selection is empty, what the clipboard held before stays there.
    if (const auto text = getPrimarySelectionText())
        clipboard->setText(QString::fromStdString(*text), QClipboard::Selection);
}

std::optional<std::string> TolvaneViewerContainer::getSelectedRtfText() const {
    if (!entry_) return std::nullopt;
    const RString selection = canvas_->getSelectedText();
    if (selection.empty()) return UTFConverter::utfToRtf(wholeMarkup(*canvas_));
    return UTFConverter::utfToRtf(withNotice(selection), true, canvas_->getTextBeforeSelection());
}

void TolvaneViewerContainer::saveDocument() {
    // The notice is added before the user picks a format, so it is part of the file in each of
    // them.
    if (entry_) saveMarkupAs(this, withNotice(wholeMarkup(*canvas_)), entryTitle());
}

void TolvaneViewerContainer::exportPDF() {
    if (entry_) {
        // The canvas itself is printed here, not a markup string to which a notice could be added,
        // so the notice goes along as the footer, whatever the entry's length.
        savePdfAs(this, *canvas_, LocalDatabaseProt::getCopyright(getCurrentArticleObj()),
                  entryTitle());
    }
}

// Without an entry it returns before touching the printer. A failure is told to the user here, so
// callers such as slotPrintDocument() get no result to check.
void TolvaneViewerContainer::printDocument(QPrinter& printer, std::string_view footer) {
    if (!entry_) return;
    // The name of the job in the print queue, and the title of a printed file.
    printer.setDocName(entryTitle());
    if (!canvas_->printDocument(&printer, footer)) reportPrintFailure(this);
}

void TolvaneViewerContainer::slotPrintDocument() {
    QPrinter printer(QPrinter::ScreenResolution);
    // The range follows the state of the window: with a selection the printer is set to print
    // that, otherwise all pages. It must be set before printDocument() hands the printer to the
    // canvas.
    printer.setPrintRange(hasSelection() ? QPrinter::Selection : QPrinter::AllPages);
    printDocument(printer);
}

void TolvaneViewerContainer::slotSourceDocument() {
    // The menu adds this command without the check for an entry that its other items get, so the
    // check is made here. The dialog shows the bare markup, without the notice.
    if (!entry_ || !isDebugging()) return;

    UTFSourceDialog dialog(this);
    dialog.setText(wholeMarkup(*canvas_));
    dialog.exec();
}

void TolvaneViewerContainer::contextMenuEvent(QContextMenuEvent* event) {
    // The event's position is relative to this window and has to be mapped to the canvas before
    // the comparison. A click beside the text, on a scroll bar for instance, opens no menu.
    if (!canvas_->rect().contains(canvas_->mapFrom(this, event->pos()))) return;

    using Window = TolvaneViewerContainer;
    QMenu menu(tr("Aktuellen Artikel"), this);
    // Adds one item that calls a member function of this window, greyed out while no entry is
    // shown. The icon is made for the menu's own palette, which is why the menu has to exist
    // first.
    const auto add = [&](const QString& text, const QString& icon, void (Window::*command)()) {
        menu.addAction(desktopIcon(icon, menu.palette()), text, this, command)
            ->setEnabled(static_cast<bool>(entry_));
    };
    add(tr("Durchsuchen..."), "find.png", &Window::signalSearchDocument);
    add(tr("Kopieren"), "editcopy.png", &Window::signalCopyTextToClipBoard);
    add(tr("Speichern..."), "filesave.png", &Window::saveDocument);
    add(tr("Drucken..."), "print.png", &Window::slotPrintDocument);
    add(tr("Als PDF exportieren..."), "pdfexport.png", &Window::exportPDF);
    if (isDebugging()) menu.addAction("Source...", this, &Window::slotSourceDocument);
    // Blocks until the menu is closed, so the menu can live on the stack.
    menu.exec(event->globalPos());
}
