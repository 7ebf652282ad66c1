/*
 * Adds the bookmark, remark and marker commands that the edition supports to the notes menu and
 * runs them on the current tab's entry. add() wraps each command in a check of isPossible(), and
 * the same check greys the menu lines while the menu is open, so click and shortcut follow one
 * rule. The class also listens to PersonalChanges and clears a deleted entry out of the open tabs
 * and their histories.
 */
#include "app/personal/annotationcommands.h"

#include <QMenu>

#include "app/articles/articletabs.h"
#include "app/window/kelvowidget.h"
#include "app/window/mainmenus.h"
#include "base/hooks/databasefactory.h"
#include "config/network/identificationserver.h"
#include "facade/objects/attributes.h"
#include "personal/annotations/anchorutils.h"
#include "personal/annotations/personalchanges.h"
#include "personal/catalogs/cataloginfo.h"
#include "personal/dialogs/bookmarksdlg.h"
#include "personal/dialogs/markersdlg.h"
#include "personal/dialogs/remarksdlg.h"
#include "viewer/article/tolvaneviewercontainer.h"
#include "viewer/images/qtimages.h"
#include "viewer/util/qtext.h"
#include "viewer/widgets/modalbox.h"

namespace {

QIcon treeIcon(const char* name) {
    QImage image = readPicture(QString(":/images/tree_%1.bmp").arg(name));
    makeBackgroundTransparent(image);
    return QPixmap::fromImage(image);
}

}  // namespace

AnnotationCommands::AnnotationCommands(KelvoWidget& window)
    : window_(window), tabs_(window.tabs()) {
    const DatabaseFactory& edition = *databaseFactory();
    if (edition.supportUserBookmarks()) {
        add(tr("&Lesezeichen …"), Qt::CTRL | Qt::Key_D, Needs::Entry, "bookmarks",
            [this] { runDialog<BookmarksDlg>(); });
    }
    if (edition.supportUserRemarks()) {
        add(tr("&Anmerkungen …"), Qt::CTRL | Qt::Key_K, Needs::Entry, "remarks",
            [this] { runDialog<RemarksDlg>(); });
    }
    if (edition.supportUserMarkers()) {
        add(tr("&Markierungen …"), Qt::CTRL | Qt::Key_M, Needs::Entry, "marker",
            [this] { runDialog<MarkersDlg>(); });
        addColorCommands();
    }

    // Selection and rights change unannounced, so a command is greyed only while it can be seen.
    const QMenu* menu = &window.menus().menu(MainMenus::kNotes);
    // Works out the state anew at each opening. The pictures are read at the first opening only,
    // which spares start-up the file reads; `hasIcons_` is set after the loop so that the whole
    // list gets its icon in that pass.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        for (const auto& [action, needs, icon] : commands_) {
            action->setEnabled(isPossible(needs));
            if (!hasIcons_) action->setIcon(treeIcon(icon));
        }
        hasIcons_ = true;
    });
    // A disabled QAction ignores its shortcut too. Left grey, Ctrl+1 would stay dead after the
    // user had selected text without opening the menu again.
    connect(menu, &QMenu::aboutToHide, this, [this] {
        for (const Command& command : commands_)
            command.action->setEnabled(true);
    });
    connect(&PersonalChanges::instance(), &PersonalChanges::articleChanged, this,
            &AnnotationCommands::dropIfDeleted);
}

void AnnotationCommands::add(const QString& text, const QKeySequence& shortcut, Needs needs,
                             const char* icon, std::function<void()> run) {
    // Since actions are enabled while the menu is closed, a shortcut can arrive with no entry or
    // no selection. It then does nothing, and the commands themselves may rely on a current entry.
    const auto runIfPossible = [this, needs, run] {
        if (isPossible(needs)) run();
    };
    commands_.push_back(
        {window_.menus().add(MainMenus::kNotes, text, runIfPossible, shortcut), needs, icon});
}

void AnnotationCommands::addColorCommands() {
    // The colour is bound into the command: Ctrl+2, for instance, ends in
    // markSelection(MarkersDlg::kGreen).
    const auto addColor = [this](const QString& text, Qt::Key key, int color, const char* icon) {
        add(text, Qt::CTRL | key, Needs::Selection, icon, [this, color] { markSelection(color); });
    };
    window_.menus().addSeparator(MainMenus::kNotes);
    addColor(tr("Gel&b markieren"), Qt::Key_1, MarkersDlg::kYellow, "marker_yellow");
    addColor(tr("&Grün markieren"), Qt::Key_2, MarkersDlg::kGreen, "marker_green");
    addColor(tr("&Rot markieren"), Qt::Key_3, MarkersDlg::kRed, "marker_red");
}

bool AnnotationCommands::isPossible(Needs needs) const {
    // Rights and a current entry are needed in both cases and come first, so the text position is
    // built just for commands that need a selection, and never without an entry.
    if (!identifyServer.isNotNetAdminOrIdentified() || !tabs_.currentEntry()) return false;
    return needs == Needs::Entry ||
           TextViewerTextPosition(tabs_.current()).availableType(TextPosition::TP::Range);
}

template <class Dialog>
void AnnotationCommands::runDialog() {
    // The dialog is a temporary that lives until exec() returns, so nothing of it remains once it
    // is closed.
    Dialog(tabs_.currentEntry(), TextViewerTextPosition(tabs_.current()), {}, &window_).exec();
}

void AnnotationCommands::markSelection(int color) {
    const ObjectPtr entry = tabs_.currentEntry();
    const std::string position = TextViewerTextPosition(tabs_.current()).anchorPosition();
    // On failure the reason is asked of the marker catalogue and added below the general sentence
    // if there is one. PersonalChanges hears of the marker only after it has been created.
    if (!AnchorUtils::createSimpleMarker(entry, position, MarkersDlg::getMarkerType(color))) {
        const std::string reason = catalogFullReason(catalogAllMarkers());
        const QString text = tr("Die Markierung konnte nicht erzeugt werden.") +
                             (reason.empty() ? QString() : "\n\n" + fromLatin1(reason));
        return ModalBox(QMessageBox::Warning, tr("Markierung erzeugen"), text, &window_).tell();
    }
    PersonalChanges::stored({catalogAllMarkers()}, entry);
}

void AnnotationCommands::dropIfDeleted(const ObjectPtr& entry) {
    if (!objectIsDeleted(entry)) return;
    // Runs backwards because closing a tab moves the later ones down: when tab 2 of 0 to 3 is
    // closed, tab 3 becomes tab 2, which has been dealt with already. Counting up would skip it.
    for (int index = tabs_.count() - 1; index >= 0; --index) {
        TolvaneViewerContainer& open = *tabs_.article(index);
        if (isSameObject(open.getCurrentArticleObj(), entry)) {
            tabs_.closeTab(index);
        } else if (open.localHistory().removeReferenceToObject(entry)) {
            // A tab that merely had the entry in its history stays open, and its buttons are
            // refreshed since a step back or forward may be gone.
            open.enableButtons();
        }
    }
    // The way back and forward of the tab in front may have become shorter.
    emit tabs_.currentEntryChanged();
}
