/*
 * Collects an entry's picture links as ids and turns one id at a time into a picture with its
 * caption. `updateMediaList` builds the list and shows the first; the header's signals then step
 * through it from `mediaIndex_`. `showPicture` leaves its result in `current_`, from which copying
 * and printing work, so both concern the picture last shown.
 */
#include "viewer/pictures/articlepictures.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>

#include "base/encoding/utfutils.h"
#include "base/files/safenames.h"
#include "base/util/numbers.h"
#include "facade/databasesearchinterface.h"
#include "objects/core/hgconst.h"
#include "objects/core/objectfactory.h"
#include "protocol/localdatabaseprot.h"
#include "view/document/utfdocument.h"
#include "viewer/anchors/anchorrecords.h"
#include "viewer/article/entrydocument.h"
#include "viewer/article/exportdialogs.h"
#include "viewer/header/kelvoheader.h"
#include "viewer/images/qtimages.h"
#include "viewer/pictures/inlineimageviewer.h"
#include "viewer/util/plainbooktext.h"

namespace {

// Searches the whole document and keeps the links to images. A picture that is linked twice is
// listed twice.
std::vector<std::string> pictureIds(const ObjectPtr& entry, const SelectDocument& document) {
    std::vector<std::string> ids;
    for (const RString& record : document.allAnchors(AtomRange::ALL.start, AtomRange::ALL.end)) {
        if (!isMarkupLink(record)) continue;
        const auto link = DatabaseSearchInterface::analyzeSearchInfo(anchorText(record, document));
        if (!link || link->kind != HgConst::rsImage) continue;

        const std::string book =
            link->book.empty() ? std::string(LocalDatabaseProt::getDBName(entry)) : link->book;
        // A link with an entry point of 0 still takes its place in the list, as an empty id, for
        // which `showPicture` shows the substitute.
        ids.push_back(link->entryPoint ? upperHexId(link->entryPoint) + '@' + book : "");
    }
    return ids;
}

/// The picture is null when its file cannot be read.
CreditedPicture readCreditedPicture(const ObjectPtr& object, const UTFDocument& caption) {
    CreditedPicture result;
    // The name comes from the book's text, so it may lead nowhere but into the book's folders.
    const RString name = caption.getFileNameInfo();
    // A refused name is not read at all and ends like a missing file, with a null picture.
    const auto bytes = staysInsideFolder(name) ? LocalDatabaseProt::readFromFileSystem(object, name)
                                               : std::nullopt;
    if (bytes) result.picture = decodePicture(*bytes);
    result.notice = shownBookText(caption.getCopyrightInfo(), kTextJoinersToBlanks | kTextDropBars);
    result.title = plainEntryTitle(object);
    return result;
}

}  // namespace

ArticlePictures::ArticlePictures(KELVOHeader& header, InlineImageViewer& pane,
                                 ImgLoaderCallbacks& callbacks)
    : header_(header), pane_(pane), callbacks_(callbacks) {
    // The index is read when the signal comes. `showPicture` ignores a step past either end: with
    // three pictures, going on from index 2 changes nothing.
    connect(&header, &KELVOHeader::signalNextMedia, this, [this] { showPicture(mediaIndex_ + 1); });
    connect(&header, &KELVOHeader::signalPrevMedia, this, [this] { showPicture(mediaIndex_ - 1); });
    connect(&header, &KELVOHeader::signalMediaScaleChanged, &pane,
            &InlineImageViewer::slotScaleChanged);
    connect(&pane, &InlineImageViewer::signalCopy, this, &ArticlePictures::slotCopyPixmap);
    connect(&pane, &InlineImageViewer::signalPrint, this, &ArticlePictures::slotPrintPixmap);
    pane.hide();
}

void ArticlePictures::updateMediaList(const ObjectPtr& entry, const UTFDocument& document) {
    mediaList_ = pictureIds(entry, document);
    // Set before the entry's own id is added, since it depends on the list being empty, and before
    // `showPicture`, which reads it.
    showsOwnPicture_ = mediaList_.empty() && entry && !document.getFileNameInfo().empty();
    if (showsOwnPicture_) mediaList_.push_back(entry->IDString());
    header_.setMediaCount(static_cast<int>(mediaList_.size()));
    pane_.setVisible(!mediaList_.empty());
    showPicture(0);
}

void ArticlePictures::showPicture(int index) {
    if (index < 0 || index >= std::ssize(mediaList_)) return;
    mediaIndex_ = index;

    const std::string& id = mediaList_[index];
    const ObjectPtr object = id.empty() ? ObjectPtr() : makeObjectById(id);
    std::unique_ptr<UTFDocument> caption;
    if (object) {
        caption = newEntryDocument(object, object->getDataBuffer());
        // Parsing comes first, as `readCreditedPicture` takes the file name and the notice from
        // the caption.
        caption->parse(&callbacks_, "MediaText");
    }
    current_ = caption ? readCreditedPicture(object, *caption) : CreditedPicture();
    // Replaced in `current_` and not just in the pane, so that copying and printing get the same
    // picture.
    if (current_.picture.isNull()) current_.picture.load(":/images/KeineCD.bmp");

    pane_.setImage(current_.picture);
    // The entry below is the caption already.
    if (showsOwnPicture_) caption.reset();
    pane_.setDocument(std::move(caption));
    header_.setMediaIndex(index + 1);
}

void ArticlePictures::slotCopyPixmap() {
    QGuiApplication::clipboard()->setImage(current_.composite());
}

void ArticlePictures::slotPrintPixmap() {
    QPrinter printer(QPrinter::ScreenResolution);
    // The dialog puts the user's choices into the printer, which therefore has to exist before it
    // and is used after it.
    if (QPrintDialog(&printer, &pane_).exec() != QDialog::Accepted) return;
    if (!current_.print(printer)) reportPrintFailure(&pane_);
}
