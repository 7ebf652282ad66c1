/*
 * Handles clicks and mouse movement over the text of an article. Records of anchors come in from
 * the canvas, lose those that only inform, and are turned into objects with the help of the
 * canvas's document. From there an annotation opens its dialog, a media link is browsed and other
 * links become a search. Hovering takes a lighter path, in which a link's own text is analysed to
 * find the entry to preview. The canvas must be set before any of this is called.
 */
#include "viewer/article/articlelinks.h"

#include <algorithm>

#include <QCursor>

#include "base/encoding/utfutils.h"
#include "bookdb/meta/abbreviationtooltip.h"
#include "config/options/kelvooptions.h"
#include "facade/databasesearchinterface.h"
#include "facade/objects/attributes.h"
#include "facade/objects/lookups.h"
#include "objects/anchors/kelvolink.h"
#include "objects/core/hgconst.h"
#include "protocol/localdatabaseprot.h"
#include "view/document/utfdocument.h"
#include "viewer/anchors/anchordlg.h"
#include "viewer/anchors/anchorrecords.h"
#include "viewer/anchors/openannotation.h"
#include "viewer/anchors/textposition.h"
#include "viewer/article/tolvaneviewercontainer.h"
#include "viewer/textview/kvbwidget.h"
#include "viewer/tooltips/utftooltip.h"

namespace {

// How far the mouse may move before a tooltip goes.
constexpr QSize kPreviewArea{100, 20};
constexpr QSize kWordArea{60, 20};

constexpr QColor kWordTipColor{255, 255, 225};

/// The sign that ends a picture's caption, with its line end.
constexpr std::string_view kCopyrightSign = "\xA0\xA9\n";

/// A link with one of these leads to nothing that could be previewed.
constexpr std::string_view kLinksWithoutPreview[] = {";WSTAT=", ";.MW:"};

// Lets the abbreviation list read the text around a word. It keeps only a reference, so the window
// must outlive it.
class AbbrevCallbackTextViewer final : public AbbreviationTooltipCallback {
public:
    explicit AbbrevCallbackTextViewer(const GUIWindow& window) : window_(window) {}

    std::string getDocumentData(int from, int to) override {
        return window_.getDocumentData(from, to);
    }

private:
    const GUIWindow& window_;
};

QRect areaAroundMouse(QSize size) {
    // Centred on the pointer: at (300, 200) a size of 100 by 20 gives a rectangle from (250, 190).
    return {QCursor::pos() - QPoint(size.width() / 2, size.height() / 2), size};
}

}  // namespace

void ArticleLinks::activateAnchor(const Records& records) {
    // The caller's records are constant, so the filtering is done on a copy.
    Records active = records;
    std::erase_if(active, isInfoAnchor);
    if (active.empty() || !canvas_->document()) return;

    // A single anchor is followed at once; several at the same place are offered in a popup. The
    // count is taken after filtering, so a link that shares its place with an info anchor still
    // opens directly.
    if (active.size() == 1) {
        if (const ObjectPtr anchor = getFirstAnchorObjectPtr(active, *canvas_->document()))
            activate(anchor);
        return;
    }

    const ObjectList anchors = getAnchorObjectList(active, *canvas_->document());
    if (anchors.empty()) return;
    AnchorDlg& popup = window_.anchorPopup();
    // The window's popup is used again each time and would otherwise still list the anchors of an
    // earlier click.
    popup.clear();
    popup.add(anchors);
    popup.popUp();
}

void ArticleLinks::activate(const ObjectPtr& anchor) {
    // A preview from hovering would otherwise stay up over the dialog or the new entry.
    UTFTooltip::hideTip();
    if (hasAnnotationDialog(anchor)) {
        const ObjectPtr article = window_.getCurrentArticleObj();
        // The position is read from the window now, so the dialog starts from the current
        // selection and scroll position.
        return runAnnotationDialog(&window_, article, TextViewerTextPosition(&window_), anchor);
    }

    const auto* link = anchor.as<KelvoLink>();
    // Anchors that are neither annotations nor links end here without effect.
    if (!link) return;
    if (link->SubType() == HgConst::rsMediaLink || link->SubType() == kLinkedSound) {
        DatabaseSearchInterface::browse(anchor);
    } else {
        // For a link in the markup the title is the text that it covers, and that text is what is
        // searched for.
        search(link->rawAnchorTitle(), false);
    }
}

void ArticleLinks::activateSearch(int start, int end) {
    // Only the window's main canvas looks words up; a double click in another canvas that reports
    // here does nothing.
    if (canvas_ == &window_.canvas()) search(canvas_->getDocumentData(start, end), true);
}

void ArticleLinks::search(std::string_view text, bool doubleClick) {
    const ObjectPtr source = window_.getCurrentObjectPtr();  // the window is about to change it
    DatabaseSearchInterface::searchTruncatedHyperlink(text, doubleClick, source,
                                                      globalKelvoOptions()->searchOptions);
}

int ArticleLinks::aboveAnchor(const Records& records) {
    UTFTooltip::hideTip();
    // Where several anchors overlap, only the first that can be activated is previewed.
    const auto record = std::find_if_not(records.begin(), records.end(), isInfoAnchor);
    if (record != records.end() && canvas_->document()) {
        const std::string text = anchorText(*record, *canvas_->document());
        if (!text.empty()) previewDestination(text, areaAroundMouse(kPreviewArea));
    }
    // Decided from all records, so the cursor does not depend on whether there was a preview.
    return cursorFor(records);
}

void ArticleLinks::previewDestination(std::string_view linkText, const QRect& area) {
    const auto link = DatabaseSearchInterface::analyzeSearchInfo(linkText);
    // Without an entry point there is no single entry to show.
    if (!link || link->entryPoint == 0) return;
    for (const std::string_view mark : kLinksWithoutPreview) {
        if (linkText.find(mark) != linkText.npos) return;
    }

    const std::string book =
        link->book.empty() ? objectBookname(window_.getCurrentArticleObj()) : link->book;
    if (const ObjectPtr target = getObjFromID(link->entryPoint, book))
        UTFTooltip::previewTooltip(target, area);
}

// The tooltip is shown from here, so the string returned is empty in every case.
RString ArticleLinks::aboveWord(int start, int end, int attrs) {
    const std::string text = getTooltipForWord(start, end, attrs);
    if (text.empty()) return {};

    UTFTooltipStyle style = UTFTooltip::defaultStyle();
    style.backgroundColor = kWordTipColor;
    style.styleName = "WordAbbreviationTooltipText";
    style.placeBeside = true;
    // The word's text is Latin-1, while the tooltip takes UTF.
    UTFTooltip::utfTooltip(UtfUtils::ansi2utf(text), areaAroundMouse(kWordArea), &style);
    return {};
}

std::string ArticleLinks::getTooltipForWord(int start, int end, int attrs) const {
    if (!globalKelvoOptions()->windowsOptions.getDynamicAbbrevExpand()) return {};
    const RString word = canvas_->getDocumentData(start, end);
    if (word.empty()) return {};

    const ObjectPtr entry = window_.getCurrentArticleObj();
    if (const AbbreviationTooltip* list = LocalDatabaseProt::abbreviationTooltip(entry)) {
        AbbrevCallbackTextViewer text(*canvas_);
        const char* expansion = list->expandAbbreviation(word, attrs, &text, start, end);
        // An expansion that is null or empty does not end the search; the word may still be the
        // sign under a picture.
        if (expansion && *expansion) return expansion;
    }

    const auto* document = dynamic_cast<const UTFDocument*>(canvas_->document());
    // The sign has this meaning only in a picture's entry, and the cast gives null when there is
    // no document or one of another kind.
    if (word != kCopyrightSign || !document || !objectIsPCXGraphic(entry)) return {};
    return UtfUtils::normalizeUTFText_keeputfnotation(document->getCopyrightInfo());
}
