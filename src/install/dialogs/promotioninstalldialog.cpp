/*
 * Combines two independent tasks on one page: browsing offers for books and choosing the folder to
 * install from. The constructor reads the offers file, parse() keeps the offers whose books are
 * not installed, and setPromoEntry() shows one of them and sets the paging buttons to match. The
 * folder goes from the InstallSrcPath object into the text field, and slotOkButton() writes it
 * back. The offer shown last is remembered in the profile when the user cancels with the button.
 */
#include "install/dialogs/promotioninstalldialog.h"

#include <algorithm>
#include <limits>

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>

#include "app/help/helpengine.h"
#include "base/util/ascii.h"
#include "config/settings/profile.h"
#include "config/system/webutils.h"
#include "install/installer/installsrcpath.h"
#include "protocol/localdatabaseprot.h"
#include "viewer/util/qtext.h"

namespace {

constexpr std::string_view kSection = "Settings";
constexpr std::string_view kCurrentOfferKey = "actpromo";
constexpr char kShopAddress[] = "http://shop.tolvane.example/";

constexpr QSize kPictureSize(450, 260);
constexpr QMargins kPictureMargins(6, 6, 6, 6);
constexpr int kPagingButtonWidth = 54;

/// The name of the install description that the folder holds, as the medium spells it; a medium
/// written in capitals has `KELVO.INF`, and a dialog that proposes another case finds no file.
QString descriptionIn(const QString& folder) {
    const QString extension = InstallSrcPath::defaultInstallExtension();
    // The first name that is found wins, in the spelling of the folder. If neither exists, the
    // default name is still proposed.
    for (const QString& name : {"kelvo." + extension, "kel-vo." + extension}) {
        // Name filters take no account of case.
        const QStringList found = QDir(folder).entryList({name}, QDir::Files);
        if (!found.isEmpty()) return found.front();
    }
    return "kelvo." + extension;
}

QString allInstalledText() {
    return QObject::tr(
               "<html>Herzlichen Gl&uuml;ckwunsch, Sie haben zur Zeit alle Aktionstitel der "
               "Tolvane auf Ihrem Rechner installiert.<br><br>Wenn Sie sich f&uuml;r weitere "
               "Nachschlagewerke und Lexika interessieren, schauen Sie einfach in unseren "
               "Download-Shop. Dort werden Sie bestimmt f&uuml;ndig: <br><br>"
               "<a href=\"%1\">%1</a></html>")
        .arg(kShopAddress);
}

// arg() fills the lowest number first, so the file name, as %3, goes in last and a percent sign in
// it is not taken for a placeholder. Escaping keeps a quotation mark in the name from ending the
// attribute.
QString pictureOf(const XMLEntry& offer) {
    return QString("<html><body><img src=\"%3\" width=%1 height=%2></body></html>")
        .arg(kPictureSize.width())
        .arg(kPictureSize.height())
        .arg(fromLatin1(offer.picture).toHtmlEscaped());
}

// The order and download addresses come from the offers file; one that isWebAddress() turns down
// opens nothing.
void openWebPage(const std::string& address) {
    if (isWebAddress(address)) browseURL(address.c_str());
}

}  // namespace

PromotionInstallDialog::PromotionInstallDialog(QWidget* parent)
    : PageDialog(parent, tr("Neues Buch installieren"), {731, 482}) {
    auto* hint =
        new QLabel(tr("<b>Wenn Sie Ihren neuen Titel schon per Download oder auf CD-ROM "
                      "erworben haben, fahren Sie bitte hier fort:</b>"));
    hint->setWordWrap(true);

    auto* layout = new QGridLayout(this);
    // The offer controls have to be made before the picture area, which reads the title of their
    // group box.
    layout->addWidget(makeOfferControls(), 0, 0);
    layout->addWidget(makePictureArea(), 0, 1);
    layout->addWidget(hint, 1, 0, 1, 2);
    layout->addWidget(makeSourceField(), 2, 0, 1, 2);
    layout->addLayout(makeButtons(), 3, 0, 1, 2);
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(1, 1);
    // Their layouts have moved the other buttons into the group boxes, so the last direct child is
    // the help button. The picture thus follows it in the tab order.
    setTabOrder(findChildren<QPushButton*>(Qt::FindDirectChildrenOnly).last(), promoBitmap_);

    parse(readNewsFile("promotion.xml"));
    // The stored index may lie beyond a list that has become shorter since; setPromoEntry() limits
    // it, so a stored 5 with three offers shows index 2.
    setPromoEntry(getProfileInt(kSection, kCurrentOfferKey, 0));
}

// The two buttons that open a page index entries_ without a check. They rely on setPromoEntry()
// disabling this whole box while there are no offers.
QWidget* PromotionInstallDialog::makeOfferControls() {
    offers_ = new QGroupBox(tr("Neues Buch erwerben"));
    bookFirst_ = makeButton("|<", [this] { setPromoEntry(0); });
    bookPrev_ = makeButton("<", [this] { setPromoEntry(current_ - 1); });
    bookNext_ = makeButton(">", [this] { setPromoEntry(current_ + 1); });
    // One past the end on purpose; setPromoEntry() brings it back to the last offer.
    bookLast_ = makeButton(">|", [this] { setPromoEntry(static_cast<int>(entries_.size())); });
    bookPrev_->setToolTip(tr("Vorigen Titel zeigen"));
    bookNext_->setToolTip(tr("Nächsten Titel zeigen"));
    for (QPushButton* button : {bookPrev_, bookNext_})
        button->setAccessibleName(button->toolTip());
    orderOnline_ = makeButton(tr("CD-ROM online &bestellen"),
                              [this] { openWebPage(entries_[current_].order); });

    auto* paging = new QHBoxLayout;
    for (QPushButton* button : {bookFirst_, bookPrev_, bookNext_, bookLast_}) {
        button->setFixedWidth(kPagingButtonWidth);
        paging->addWidget(button);
    }

    auto* layout = new QVBoxLayout(offers_);
    layout->addWidget(new QLabel(tr("Im Angebot stöbern")));
    layout->addLayout(paging);
    layout->addStretch();
    layout->addWidget(orderOnline_);
    layout->addWidget(makeButton(tr("Titel &jetzt direkt herunterladen"),
                                 [this] { openWebPage(entries_[current_].onlineshop); }));
    return offers_;
}

QWidget* PromotionInstallDialog::makePictureArea() {
    promoBitmap_ = new QTextBrowser;
    // The margins are added on both sides, so the area is at least 462 x 272 for a picture of 450
    // x 260.
    promoBitmap_->setMinimumSize(kPictureSize.grownBy(kPictureMargins));
    promoBitmap_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    promoBitmap_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The offers name their pictures relative to the news folder.
    promoBitmap_->setSearchPaths({fromPath(newsFolder())});
    // Otherwise the browser would try to load a clicked link into itself. The click is still
    // reported, and the handler opens the shop whatever link it was.
    promoBitmap_->setOpenLinks(false);
    promoBitmap_->setAccessibleName(offers_->title());  // It shows the offer chosen there.
    connect(promoBitmap_, &QTextBrowser::anchorClicked, this, [] { openWebPage(kShopAddress); });
    return promoBitmap_;
}

QWidget* PromotionInstallDialog::makeSourceField() {
    srcPath_ = new QLineEdit;
    QPushButton* browse = makeButton(tr("&Durchsuchen..."), [this] { slotDoBrowse(); });
    browse->setToolTip(tr("Ein Verzeichnis auswählen"));

    auto* box = new QGroupBox(tr("Titel installieren:"));
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(srcPath_);
    layout->addWidget(browse);
    return box;
}

QLayout* PromotionInstallDialog::makeButtons() {
    QPushButton* ok = makeButton(tr("&Weiter >>"), [this] { slotOkButton(); });
    QPushButton* cancel = makeButton(tr("&Abbrechen"), [this] { slotCancelButton(); });
    QPushButton* help = makeHelpButton(HelpEngine::kAddBooks);
    ok->setDefault(true);
    help->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {ok, cancel, help})
        buttons->addWidget(button);
    return buttons;
}

bool PromotionInstallDialog::execWithInit(InstallSrcPath* source) {
    source_ = source;
    srcPath_->setText(fromPath(source->installSrcPath()));
    srcPath_->setFocus();
    return exec() == Accepted;
}

// Only adds to entries_; the page shows the change at the next setPromoEntry().
int PromotionInstallDialog::parse(const std::string& text) {
    std::vector<std::string> installed;
    LocalDatabaseProt::getInstalledBooksShortLexNames(installed);

    int added = 0;
    for (XMLEntry& offer : parseOffers(text)) {
        // Only the installed names are raised to capitals, so an installed "abc" matches an offer
        // for "ABC", but an offer spelled "abc" would match nothing.
        if (std::ranges::count(installed, offer.book, ascii::uppered) > 0) continue;
        entries_.push_back(std::move(offer));
        ++added;
    }
    return added;
}

void PromotionInstallDialog::setPromoEntry(int index) {
    offers_->setEnabled(!entries_.empty());
    // With no offers there is no valid index, so current_ stays as it is and the text about the
    // shop replaces the picture.
    if (entries_.empty()) return promoBitmap_->setHtml(allInstalledText());

    const int last = static_cast<int>(entries_.size()) - 1;
    current_ = std::clamp(index, 0, last);
    bookFirst_->setEnabled(current_ > 0);
    bookPrev_->setEnabled(current_ > 0);
    bookNext_->setEnabled(current_ < last);
    bookLast_->setEnabled(current_ < last);

    XMLEntry& offer = entries_[current_];
    // Counts each showing in the entry itself and stops at the largest int, since going beyond it
    // would be undefined.
    if (offer.seen < std::numeric_limits<int>::max()) ++offer.seen;
    promoBitmap_->setHtml(pictureOf(offer));
    orderOnline_->setEnabled(offer.order != XMLEntry::kNoOrderPage);
}

void PromotionInstallDialog::slotDoBrowse() {
    // A typed "D:\BOOKS" becomes "D:/BOOKS/", and the file name is then added so that the dialog
    // preselects it. An empty field gets no slash, as that would mean the root folder.
    QString start = srcPath_->text().replace('\\', '/');
    if (!start.isEmpty() && !start.endsWith('/')) start += '/';
    start += descriptionIn(start);

    const QString file =
        QFileDialog::getOpenFileName(this, {}, start, InstallSrcPath::installFilter());
    // Only the folder of the chosen file is kept. Cancelling the file dialog gives an empty name
    // and leaves the field alone.
    if (!file.isEmpty()) srcPath_->setText(QFileInfo(file).path().replace('\\', '/'));
}

void PromotionInstallDialog::slotOkButton() {
    // Has to come before accept(), because the caller of execWithInit() reads the folder from the
    // source once that returns true.
    source_->setInstallSrcPath(toPath(srcPath_->text()));
    accept();
}

void PromotionInstallDialog::slotCancelButton() {
    writeProfileInt(kSection, kCurrentOfferKey, current_);
    reject();
}
