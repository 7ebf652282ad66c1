/*
 * Shows a help page for a topic number in a single window that is used again while it stays open.
 * `showHelp` finds the page through a table, loads it, and then fits the window to the screen. The
 * window deletes itself on closing, and the guarded pointer in `showHelp` turns null with it.
 */
#include "app/help/helpengine.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

constexpr const char* kWelcomePage = "welcome_welcome";

constexpr struct {
    HelpEngine::Topic topic;
    const char* page;
} kPages[] = {
    {HelpEngine::kAddBooks, "books_add"},
    {HelpEngine::kRemoveBooks, "books_remove"},
    {HelpEngine::kChangeUserEntry, "userbook_changeentry"},
    {HelpEngine::kNewUserEntry, "userbook_newentry"},
    {HelpEngine::kNewUserBook, "userbook_new"},
    {HelpEngine::kExportUserBook, "userbook_export"},
    {HelpEngine::kRenameCatalog, "dlg_catalogrename"},
    {HelpEngine::kNewCatalog, "dlg_catalognew"},
    {HelpEngine::kRemark, "dlg_note"},
    {HelpEngine::kMarker, "dlg_marker"},
    {HelpEngine::kBookmark, "dlg_bookmark"},
    {HelpEngine::kSelectCatalog, "dlg_catalogselect"},
    {HelpEngine::kViewRemarks, "dlg_noteview"},
};

// A topic without a row in the table, `kWelcome` among them, gets the welcome page.
const char* pageOf(int topic) {
    for (const auto& [known, page] : kPages) {
        if (known == topic) return page;
    }
    return kWelcomePage;
}

class HelpWindow : public QDialog {
public:
    explicit HelpWindow(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser) {
        setWindowTitle(tr("Hilfe zu Tolvane"));
        setAttribute(Qt::WA_DeleteOnClose);
        resize(660, 540);
        browser_->document()->setDocumentMargin(14);

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
        // The reset role neither accepts nor rejects, so the window stays open on a click.
        QPushButton* overview = buttons->addButton(tr("Ü&bersicht"), QDialogButtonBox::ResetRole);
        connect(overview, &QPushButton::clicked, this, [this] { load(kWelcomePage); });
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

        auto* column = new QVBoxLayout(this);
        column->addWidget(browser_);
        column->addWidget(buttons);
    }

    bool load(const char* page) {
        browser_->setSource(QUrl(QString("qrc:/help/%1.md").arg(page)));
        // A page that is not found leaves the document empty, which serves as the sign of failure.
        return !browser_->document()->isEmpty();
    }

    /// A small screen would hide the buttons of the full height under its lower edge. Until the
    /// desktop has framed the window, the frame of the window it belongs to stands in for its own.
    void fitOnScreen() {
        QSize frame = frameGeometry().size() - size();
        if (frame.isNull() && parentWidget()) {
            const QWidget& owner = *parentWidget()->window();
            frame = owner.frameGeometry().size() - owner.size();
        }
        // The frame is taken off because `resize` counts only the inside. With 560 pixels of
        // available height and a frame of 40, a height of 540 shrinks to 520; a window that fits
        // keeps its size.
        resize(size().boundedTo(screen()->availableGeometry().size() - frame));
    }

private:
    QTextBrowser* browser_;
};

}  // namespace

bool HelpEngine::showHelp(int topic) {
    static QPointer<HelpWindow> window;
    QWidget* owner = QApplication::activeModalWidget();
    // A modal dialog blocks windows that do not belong to it, so a help window with another parent
    // is replaced by one that the dialog owns. Deleting it sets the pointer to null, which leads
    // into the next line.
    if (window && owner && window->parent() != owner) delete window;
    if (!window) window = new HelpWindow(owner ? owner : QApplication::activeWindow());

    const bool loaded = window->load(pageOf(topic));
    window->show();
    // Only after showing, since the window has no frame to measure before.
    window->fitOnScreen();
    window->raise();
    window->activateWindow();
    return loaded;
}
