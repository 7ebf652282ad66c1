/*
 * Builds the article window and carries an entry through it. setContentFromEntry takes the markup,
 * parses it into a document, fills the picture pane and the list of linked entries from that, and
 * then hands the document to the canvas. reformat and followChange run through the same method and
 * put the reading place back afterwards. Searches and selections work on the document that the
 * canvas holds at the time. The canvases call back into the link handlers, which sets the order of
 * building and of destruction.
 */
#include "viewer/article/tolvaneviewercontainer.h"

#include <utility>

#include <QCoreApplication>
#include <QVBoxLayout>

#include "base/encoding/utfutils.h"
#include "facade/databasesearchinterface.h"
#include "facade/objects/attributes.h"
#include "objects/core/hgobject.h"
#include "personal/annotations/personalchanges.h"
#include "personal/catalogs/cataloginfo.h"
#include "search/fulltext/staticfulltext.h"
#include "view/document/utfdocument.h"
#include "viewer/anchors/anchordlg.h"
#include "viewer/anchors/anchorrecords.h"
#include "viewer/article/articlelinks.h"
#include "viewer/article/entrydocument.h"
#include "viewer/article/scrolledcanvas.h"
#include "viewer/article/viewsplitter.h"
#include "viewer/context/linkedentries.h"
#include "viewer/context/qkelvocontext.h"
#include "viewer/header/dynamicanchorbutton.h"
#include "viewer/header/kelvoheader.h"
#include "viewer/pictures/articlepictures.h"
#include "viewer/pictures/inlineimageviewer.h"
#include "viewer/textview/kvbwidget.h"
#include "viewer/tooltips/utftooltip.h"
#include "viewer/util/hairlinesplitter.h"

namespace {

constexpr int kHistoryCapacity = 20;
constexpr int kMinContextWidth = 200;
constexpr int kMaxContextWidth = 300;

void slotActivateContextItem(const KelvoContext::ItemPtr& item) {
    // The cast gives null for a null item as well as for a row of another kind, so a click on
    // either does nothing.
    if (const auto* entry = dynamic_cast<const KelvoObjectPtrItem*>(item.get()))
        DatabaseSearchInterface::browse(entry->getObj());
}

}  // namespace

TolvaneViewerContainer::TolvaneViewerContainer(QWidget* parent, const ObjectPtr& entry)
    : QWidget(parent), history_(kHistoryCapacity) {
    buildWidgets();
    connectHeader();
    connect(&PersonalChanges::instance(), &PersonalChanges::articleChanged, this,
            &TolvaneViewerContainer::followChange);
    // Needed for a window made without an entry; setContentFromEntry calls it again at its end.
    enableButtons();
    if (entry) setContentFromEntry(entry);
}

TolvaneViewerContainer::~TolvaneViewerContainer() {
    UTFTooltip::hideTip();
    // The canvases and their documents call back into members, so they go before these.
    pictures_.reset();
    // Left to QWidget it would be deleted too late, as a base class is destroyed after the
    // members, and the link handlers are members. A deleted child leaves its parent's list, so it
    // is not deleted twice.
    delete viewSplitter_;
}

void TolvaneViewerContainer::buildWidgets() {
    header_ = new KELVOHeader(this);
    // The handlers come before the canvases because these take them as constructor arguments. The
    // setCanvas calls below close the circle.
    textLinks_ = std::make_unique<ArticleLinks>(*this);
    captionLinks_ = std::make_unique<ArticleLinks>(*this);

    contextSplitter_ = new HairlineSplitter(Qt::Horizontal, "ContextSplitter", this);
    viewSplitter_ = new ViewSplitter(contextSplitter_);

    // A splitter numbers its children in the order in which they are made. ViewSplitter sizes
    // widget 0 as the picture pane, so the pane must be made before the text area.
    auto* pane = new InlineImageViewer(viewSplitter_, captionLinks_.get());
    captionLinks_->setCanvas(pane->textViewer());
    pictures_ = std::make_unique<ArticlePictures>(*header_, *pane, *this);

    auto* textArea = new ScrolledCanvas(viewSplitter_, textLinks_.get());
    canvas_ = &textArea->canvas();
    textLinks_->setCanvas(*canvas_);
    canvas_->setFocusPolicy(Qt::StrongFocus);
    canvas_->setAccessibleName(tr("Artikeltext"));
    connect(canvas_, &KVBWidget::selectionMadeByUser, this,
            &TolvaneViewerContainer::offerSelection);

    // Index 0 is the view splitter, the only child so far. The list that contextList adds later
    // comes second, so the text takes the extra width when the window grows.
    contextSplitter_->setStretchFactor(0, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(header_);
    layout->addWidget(contextSplitter_, 1);
}

void TolvaneViewerContainer::connectHeader() {
    using Window = TolvaneViewerContainer;
    // A command may itself be a signal, since signals are member functions too. Such a pair passes
    // the request on to the owner, while saveDocument or showAnchorList do the work here.
    const std::pair<void (KELVOHeader::*)(), void (Window::*)()> commands[] = {
        {&KELVOHeader::signalSaveDocument, &Window::saveDocument},
        {&KELVOHeader::signalPrintDocument, &Window::slotPrintDocument},
        {&KELVOHeader::signalCopy, &Window::signalCopyTextToClipBoard},
        {&KELVOHeader::signalSearchDocument, &Window::signalSearchDocument},
        {&KELVOHeader::signalHistoryBack, &Window::signalOnHistoryPrev},
        {&KELVOHeader::signalHistoryNext, &Window::signalOnHistoryNext},
        {&KELVOHeader::signalShowAdditions, &Window::signalShowAdditions},
        {&KELVOHeader::signalShowPublisherWebpage, &Window::signalShowPublisherWebpage},
        {&KELVOHeader::signalShowAnchorList, &Window::showAnchorList},
        {&KELVOHeader::signalShowGliederung, &Window::showGliederung},
        {&KELVOHeader::signalShowMediaList, &Window::showMediaList},
    };
    for (const auto& [signal, command] : commands)
        connect(header_, signal, this, command);
}

// A null entry is allowed: the header is then left as it is, and a document is still made and
// parsed, from empty markup.
void TolvaneViewerContainer::setContentFromEntry(const ObjectPtr& entry) {
    UTFTooltip::hideTip();
    // Offsets found in another entry mean nothing in this one. For the same entry they are kept,
    // so that markSearchResults() can mark them again after a reformat.
    if (entry != entry_) foundPlaces_.clear();
    // The new document starts without marks, so there is nothing for clearLocalSearch to take
    // away.
    marksLocalSearch_ = false;
    entry_ = entry;
    // Repeats are normal here: reformat passes the entry on display, and going back passes what
    // undo() answered.
    history_.add(entry_);

    const ObjectPtr article = getCurrentArticleObj();
    const RString markup = article ? article->getDataBuffer() : RString();
    if (article) header_->setArticle(article, markup);

    // The shown document goes first, so that a long entry is not held twice while it is read again.
    canvas_->setDocument(nullptr);
    std::unique_ptr<UTFDocument> document = newEntryDocument(article, markup);
    document->setExternalReferences(externalAnchorRecords(article));
    document->parse(this);

    // What stands around the text comes first, so that the text is laid out for its final width.
    pictures_->updateMediaList(article, *document);
    fillContext(*document);
    // Showing or hiding a widget posts its layout request for later. Sent now, it lets
    // ViewSplitter share out the height before the canvas lays out the text, which would otherwise
    // be done for the old size.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The local pointer is empty from here on, so whatever reads the document must stand above
    // this line.
    canvas_->setDocument(std::move(document));
    canvas_->update();
    enableButtons();
}

void TolvaneViewerContainer::reformat() {
    // The place is read before the old layout follows the new sizes. An entry read from its top
    // stays there, whatever stands above its first line.
    const int top = canvas_->getVertScrollPos() > 0 ? canvas_->getTopLeftWindowPos() : -1;
    // The caret too, or the next key would lead back to where it stood in the new document.
    const int start = canvas_->getSelectionStart(false);
    const int end = canvas_->getSelectionEnd(false);
    const bool byUser = canvas_->isUserSelection();
    canvas_->reformat();
    pictures_->pane().textViewer().reformat();
    // Both canvases take the new sizes even while nothing is shown, but without a document there
    // is no entry to rebuild, and the history must not get one.
    if (!canvas_->document()) return;
    setContentFromEntry(entry_);
    // The new document has been laid out for the window's width by now.
    canvas_->restoreSelection(start, end, byUser);
    // With -1 nothing is to be done, as setContentFromEntry shows the entry from its top.
    // Otherwise the markup offset finds the line again, although its height in the new layout may
    // differ.
    if (top >= 0) canvas_->scrollToTop(top);
}

void TolvaneViewerContainer::followChange(const ObjectPtr& article) {
    // The comparison is with the article, since entry_ may be an anchor into it. If the article
    // was deleted, the text stays on display as it was.
    if (!isSameObject(article, getCurrentArticleObj()) || objectIsDeleted(article)) return;
    // The text sizes are unchanged here, so the plain scroll value will do where reformat needs an
    // offset into the markup.
    const int scrolled = canvas_->getVertScrollPos();
    setContentFromEntry(entry_);
    canvas_->scrollVertical(GUIWindow::DirPosition, scrolled);
}

// Worked out anew on each call, because entry_ may be an anchor while the header, the pictures and
// the links need the entry behind it.
ObjectPtr TolvaneViewerContainer::getCurrentArticleObj() const {
    return objectTarget(entry_);
}

QKelvoContext& TolvaneViewerContainer::contextList() {
    if (!context_) {
        context_ = new QKelvoContext;
        context_->setMinimumWidth(kMinContextWidth);
        context_->setMaximumWidth(kMaxContextWidth);
        // A splitter shows a widget added to it unless that was hidden expressly. Hidden first,
        // the list does not flash up before showContextIfRoom has decided.
        context_->hide();
        connect(context_, &QKelvoContext::signalContextItemClicked, slotActivateContextItem);
        // The list was made without a parent; the splitter becomes its parent here and so its
        // owner.
        contextSplitter_->addWidget(context_);
        // Where it stood when it was made with the window: after the text.
        setTabOrder(canvas_, context_);
    }
    return *context_;
}

void TolvaneViewerContainer::fillContext(const SelectDocument& document) {
    const ObjectList links = linkedEntries(getCurrentArticleObj(), document);
    // Most entries link to no other, and the list stays unmade until one does.
    if (links.empty() && !context_) return;
    // Once made, the list is gone through even when there are no links: this removes the rows of
    // the previous entry, and showContextIfRoom then hides it.
    QKelvoContext& context = contextList();
    context.clear();
    for (const ObjectPtr& link : links)
        context.add(std::make_unique<KelvoObjectPtrItem>(link));
    context.sizetocontent();
    showContextIfRoom();
}

void TolvaneViewerContainer::showContextIfRoom() {
    if (!context_) return;
    // With the minimum of 200, the list appears from a width of 440 + 200 = 640, and at 639 it is
    // hidden. The width is that of the whole window, which the list does not alter, so showing it
    // cannot undo the condition.
    const bool room = width() >= kReadableWidth + context_->minimumWidth();
    context_->setVisible(room && context_->count() > 0);
}

void TolvaneViewerContainer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    showContextIfRoom();
}

// One popup serves the anchors, the headings and the pictures, so the three methods below clear it
// before they fill it.
AnchorDlg& TolvaneViewerContainer::anchorPopup() {
    if (!anchorDlg_) {
        anchorDlg_ = new AnchorDlg(this);
        connect(anchorDlg_, &AnchorDlg::linkChosen, this,
                [this](const ObjectPtr& link) { textLinks_->activate(link); });
    }
    return *anchorDlg_;
}

void TolvaneViewerContainer::showAnchorList() {
    AnchorDlg& popup = anchorPopup();
    popup.clear();
    // Nothing pops up unless addAnchors answers true, whereas the outline below is shown in any
    // case.
    if (popup.addAnchors(getCurrentArticleObj())) popup.popUp(header_->hasAnchorsButton());
}

void TolvaneViewerContainer::showGliederung() {
    AnchorDlg& popup = anchorPopup();
    popup.clear();
    popup.addGliederung(wholeMarkup(*canvas_), getCurrentArticleObj());
    popup.popUp(header_->hasGliederungButton());
}

void TolvaneViewerContainer::showMediaList() {
    AnchorDlg& popup = anchorPopup();
    popup.clear();
    popup.popUp(header_->hasPictureButton());
}

void TolvaneViewerContainer::loadHistory(std::string_view fileName) {
    history_.load(fileName);
    enableButtons();
}

void TolvaneViewerContainer::enableButtons() {
    header_->enableButtonHistoryBack(history_.canUndo());
    header_->enableButtonHistoryNext(history_.canRedo());

    // The canvas could not answer this, since setContentFromEntry gives it a document even for a
    // null entry.
    const bool hasEntry = static_cast<bool>(entry_);
    header_->enableButtonSave(hasEntry);
    header_->enableButtonPrint(hasEntry);
    header_->enableButtonCopy(hasEntry);
    header_->enableButtonSearch(hasEntry);
}

bool TolvaneViewerContainer::hasSelection() const {
    const SelectDocument* document = canvas_->document();
    return document && document->anySelection() && canvas_->isUserSelection();
}

void TolvaneViewerContainer::setPosition(int position) {
    // Position 120 becomes the range from 120 to 121, as equal ends would only place the caret.
    canvas_->setSelection(position, position + 1, true);
}

void TolvaneViewerContainer::selectRange(int from, int to) {
    if (from == to) return setPosition(from);
    canvas_->setSelection(from, to, true);
}

void TolvaneViewerContainer::selectAll() {
    // This selects in the document itself, past the canvas, so the caret, the painting and the
    // desktop's selection are brought up to date by hand.
    if (SelectDocument* document = canvas_->document()) document->selectAll();
    canvas_->updateCaret();
    canvas_->update();
    offerSelection();
}

int TolvaneViewerContainer::getSelectedStart() const {
    return canvas_->getSelectionStart(true);
}

int TolvaneViewerContainer::getSelectedEnd() const {
    return canvas_->getSelectionEnd(true);
}

int TolvaneViewerContainer::getTopLeftWindowPos() const {
    return canvas_->getTopLeftWindowPos();
}

bool TolvaneViewerContainer::localSearch(std::string_view typedQuery) {
    return localSearchEncoded(UtfUtils::ansi2utf(typedQuery));
}

bool TolvaneViewerContainer::localSearchEncoded(std::string_view query) {
    const bool found = markSearchResults(query);
    // Set after the call, since markSearchResults() clears the flag whenever it marks something.
    // Marks made by other callers therefore do not count as a local search.
    if (found) marksLocalSearch_ = true;
    return found;
}

void TolvaneViewerContainer::clearLocalSearch() {
    // The exchange reads and clears the flag in one step, so a second call does nothing and
    // foreign marks are left alone.
    if (!std::exchange(marksLocalSearch_, false)) return;
    foundPlaces_.clear();
    // The place found last is selected, and goes with the marks; the caret stays there.
    if (!canvas_->isUserSelection()) {
        const int start = canvas_->getSelectionStart(true);
        canvas_->setSelection(start, start);
    }
    canvas_->clearAllFoundPlaces();
}

bool TolvaneViewerContainer::markSearchResults(std::string_view query) {
    foundPlaces_.clear();
    staticFullText::findQueryFulltextSearchResults(foundPlaces_, query, wholeMarkup(*canvas_));
    return markSearchResults();
}

bool TolvaneViewerContainer::markSearchResults() {
    // Leaving before the flag is touched keeps the marks of an earlier local search removable by
    // clearLocalSearch.
    if (foundPlaces_.empty()) return false;

    marksLocalSearch_ = false;
    canvas_->addFoundWords(foundPlaces_, true, true);
    // The restart makes the first hit the selected one, wherever the previous search had got to.
    findFoundPlace(true, true, true);
    return true;
}

bool TolvaneViewerContainer::findFoundPlace(bool forward, bool repaint, bool restart) {
    return canvas_->findFoundPlace(forward, repaint, restart);
}

void TolvaneViewerContainer::focusInEvent(QFocusEvent*) {
    canvas_->setFocus();
}

void TolvaneViewerContainer::keyPressEvent(QKeyEvent* event) {
    // Directly: an event that was sent and not wanted would come back here, for ever.
    canvas_->keyPressEvent(event);
}

void TolvaneViewerContainer::keyReleaseEvent(QKeyEvent* event) {
    canvas_->keyReleaseEvent(event);
}
