#include "app/program.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>

#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QIcon>
#include <QLibraryInfo>
#include <QPalette>
#include <QSettings>
#include <QThreadPool>
#include <QTranslator>
#include <QWindow>

#include "app/network/networkdialogs.h"
#include "app/quitsignals.h"
#include "app/search/hitlistaccessible.h"
#include "app/window/kelvowidget.h"
#include "app/window/keyplaceshortcuts.h"
#include "app/window/menukey.h"
#include "app/window/toolbarstyle.h"
#include "base/files/filelock.h"
#include "base/files/fileutils.h"
#include "base/files/foldernames.h"
#include "bookdb/registry/lexdescription.h"
#include "config/edition/reducededition.h"
#include "config/network/identificationserver.h"
#include "config/options/kelvooptions.h"
#include "config/settings/profile.h"
#include "config/settings/store.h"
#include "objects/core/objectfactory.h"
#include "objects/stored/historycollection.h"
#include "objects/stored/searchrescollection.h"
#include "protocol/localdatabaseprot.h"
#include "storage/files/datafilenames.h"
#include "viewer/displaysetup.h"
#include "viewer/header/kelvoheader.h"
#include "viewer/icons/bookicons.h"
#include "viewer/images/qtimages.h"
#include "viewer/prompts/qtuserprompts.h"
#include "viewer/textview/articletextaccessible.h"
#include "viewer/util/qtext.h"

namespace {

/// A path that is relative to the working directory would lead elsewhere once it has been joined
/// to another folder, as the names of book files are when they are looked up again. Qt finds the
/// settings through HOME too, so it is set where the user database had to name the home.
void makeEnvironmentPathsAbsolute() {
    if (const auto home = homeFolder()) setenv("HOME", home->c_str(), 1);
    const char* temporary = std::getenv("TMPDIR");
    std::error_code error;
    const auto path = temporary && *temporary ? std::filesystem::absolute(temporary, error) : "";
    if (!error && !path.empty()) setenv("TMPDIR", path.lexically_normal().c_str(), 1);
}

/// Some desktops give a dark palette the placeholder colour of a light one, dark on the dark ground
/// of every empty field. Such a placeholder is made the text's colour, faint, as placeholders are.
void mendPlaceholderColour() {
    constexpr int kFaintAlpha = 128;
    QPalette palette = QApplication::palette();
    bool mended = false;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const int ground = palette.color(group, QPalette::Base).lightness();
        QColor faint = palette.color(group, QPalette::Text);
        if (faint.lightness() <= ground ||
            palette.color(group, QPalette::PlaceholderText).lightness() > ground)
            continue;
        faint.setAlpha(kFaintAlpha);
        palette.setColor(group, QPalette::PlaceholderText, faint);
        mended = true;
    }
    if (mended) QApplication::setPalette(palette);
}

/// Names files and folders in full, whatever their letters, where a message text has only Latin-1.
void tellAtStart(const QString& text) {
    UserPrompts::current().showUtf8Message(text.toStdString(), "Tolvane", UserPrompts::Icon::Error,
                                           UserPrompts::Buttons::Ok);
}

void reportUnusableDataDirectory() {
    const std::string folder = getDatabasePath();
    const QString problem = isDirectory(folder)
                                ? QObject::tr("Das Datenverzeichnis %1 lässt sich nicht öffnen.")
                                : QObject::tr("Das Datenverzeichnis %1 gibt es nicht.");
    const QString remedy = QObject::tr(
        "Wo Ihre Bücher liegen, bestimmt die Einstellung \"host\" im Abschnitt [database] der "
        "Datei %1.");
    tellAtStart(problem.arg(shownPathText(folder)) + "\n\n" + remedy.arg(settingsFileName()));
}

/// Two copies that write the same notes at once would mix up their files.
void reportRunningCopy() {
    const QString problem = QObject::tr("Tolvane läuft schon mit Ihren persönlichen Daten in %1.");
    const QString remedy = QObject::tr(
        "Arbeiten Sie dort weiter, oder beenden Sie es, bevor Sie Tolvane noch einmal starten.");
    tellAtStart(problem.arg(shownPathText(getWritePath())) + "\n\n" + remedy);
}

constexpr char kProgramIcon[] = "tolvane64.png";

/// Decodes the program's own pictures that the first window shows: its icon, the search line's and
/// the tool bar's, and the header's skin. Decoding needs nothing of the main thread, and the
/// pictures are kept where every thread finds them, so this goes on while the library opens.
void decodeBuiltInPictures() {
    for (const char* name : {kProgramIcon, "find.png", "close.png", "more.png"})
        readPicture(QString(":/images/") + name);
    KELVOHeader::readSkin();
}

/// Reads the stand-in book icons that the window shows first, so that they are kept before it is
/// made.
void readStandInBookIcons() {
    for (const std::string_view prefix : {kSmallIconPrefix, kTitleIconPrefix, kLogoIconPrefix})
        qtloadBookIcon(bookIconFilename(kDefaultBookIcon, prefix));
}

/// Until `enough`, reads the books' icons of these kinds: the desk bar and the list of hits show
/// the small ones, and the entry's header the larger ones of its book.
void readBookIcons(std::initializer_list<std::string_view> prefixes,
                   const std::atomic<bool>& enough) {
    const auto& books = LocalDatabaseProt::GetProtocol()->getBookObjects();
    for (const std::string_view prefix : prefixes) {
        for (const auto& [name, book] : books) {
            if (enough) return;
            qtloadBookIcon(bookIconFilename(name, prefix));
        }
    }
}

/// The cursors come from the desktop's cursor theme, which is searched through its folders, the
/// text's under two names. Qt keeps a cursor once made for a window, so the text's cursor and the
/// window's arrow, made until `enough`, are at hand when the pointer first rests on an entry and
/// when the window is shown.
void makeCursors(const std::atomic<bool>& enough) {
    if (enough) return;
    QWindow window;
    window.create();
    for (const Qt::CursorShape shape : {Qt::IBeamCursor, Qt::ArrowCursor}) {
        if (enough) return;
        window.setCursor(shape);
    }
}

/// Comes before any book is loaded: who has been taken for a client once stays one. The
/// administrator's dialog is shown only after `readyForWindows`.
void settleNetworkRole(const std::function<void()>& readyForWindows) {
    C_IdentificationServer::setIdentifyPath(getDatabasePath());
    if (identifyServer.isNetworkAdmin() && wantsIdentificationAtStart()) {
        readyForWindows();
        identifyAdministrator(nullptr);
    }
}

/// While it lives, every message box, such as one that the library's opening shows about a book,
/// first has the windows made ready, as the main window has them: the fonts read and the program's
/// icon set. The boxes are then shown by the prompts that were current before.
class PromptsReadyForWindows : public UserPrompts {
public:
    explicit PromptsReadyForWindows(std::function<void()> readyForWindows)
        : readyForWindows_(std::move(readyForWindows)), shown_(install(this)) {}
    PromptsReadyForWindows(const PromptsReadyForWindows&) = delete;
    PromptsReadyForWindows& operator=(const PromptsReadyForWindows&) = delete;
    ~PromptsReadyForWindows() override { install(shown_); }

    Answer showMessage(const std::string& text, const std::string& caption, Icon icon,
                       Buttons buttons) override {
        readyForWindows_();
        return shown().showMessage(text, caption, icon, buttons);
    }
    Answer showUtf8Message(const std::string& text, const std::string& caption, Icon icon,
                           Buttons buttons) override {
        readyForWindows_();
        return shown().showUtf8Message(text, caption, icon, buttons);
    }
    /// Shown once the start is over, when the windows are ready.
    void tellLater(const std::string& text, const std::string& caption, Icon icon) override {
        shown().tellLater(text, caption, icon);
    }
    void tellUtf8Later(const std::string& text, const std::string& caption, Icon icon) override {
        shown().tellUtf8Later(text, caption, icon);
    }
    void offerSettingsDialog(const std::string& question, const std::string& caption) override {
        readyForWindows_();
        shown().offerSettingsDialog(question, caption);
    }

private:
    UserPrompts& shown() { return shown_ ? *shown_ : none_; }

    std::function<void()> readyForWindows_;
    UserPrompts* shown_;
    /// Shows nothing, as when no prompts are installed.
    UserPrompts none_;
};

/// The program whose window is open. Qt ends the process with `exit` when the display goes away.
Program* running = nullptr;

}  // namespace

void Program::saveAtExit() {
    if (Program* program = std::exchange(running, nullptr)) program->save();
}

std::unique_ptr<Program> Program::start(QtUserPrompts& prompts) {
    makeEnvironmentPathsAbsolute();
    // The folders above those of the library and the personal data are watched for changes of
    // their attributes, which can cost the kernel milliseconds, once the window is on the screen.
    folderNames::deferAttributesAbove();
    auto lock = std::make_unique<FileLock>(GetFullWriteFileName("tolvane", ".lock"));
    if (lock->isHeldElsewhere()) {
        reportRunningCopy();
        return nullptr;
    }
    // Qt's accessibility bridge connects to the desktop's session bus, and where there is none it
    // has one started. That goes on beside the steps below. The process that starts the bus is
    // forked from this one, which is the quicker the smaller this one still is.
    std::jthread bus([] { QDBusConnection::sessionBus(); });
    // Reading the system's font configuration is the longest step before the window can be
    // drawn. It goes on while the library opens, the display is set up and the pictures of the
    // header and of the window's first look are read. A window shown before it ends would have Qt
    // read the configuration once more.
    std::atomic<bool> fontsRead = false;
    std::jthread fonts([&fontsRead] {
        FcInit();
        fontsRead = true;
    });
    std::jthread pictures(decodeBuiltInPictures);
    // Any window, also a message before the main one, waits for the fonts and has the icon.
    const auto readyForWindows = [&fonts, &pictures] {
        if (fonts.joinable()) fonts.join();
        if (!pictures.joinable()) return;
        pictures.join();
        QApplication::setWindowIcon(builtInIcon(kProgramIcon));
    };
    const PromptsReadyForWindows promptsAtStart(readyForWindows);
    // Before any widget: Qt keeps the first interface that it makes for a widget.
    ArticleTextAccessible::install();
    HitListAccessible::install();
    std::unique_ptr<Program> program(new Program);
    program->lock_ = std::move(lock);
    const bool opened = program->openLibrary(readyForWindows);
    if (opened) {
        program->display_ = std::make_unique<DisplaySetup>();
        // The main thread would only wait for the fonts meanwhile. The books' small icons, which
        // the desk bar and the list show, and the cursors come before the larger icons, of which
        // the header shows those of one book.
        readStandInBookIcons();
        readBookIcons({kSmallIconPrefix}, fontsRead);
        makeCursors(fontsRead);
        readBookIcons({kTitleIconPrefix, kLogoIconPrefix}, fontsRead);
    }
    QAccessible::isActive();  // The bridge is made now, and not at the first widget.
    // Qt hands the fills of a gradient, in the scroll bars, the tool bar and the menu bar, to a
    // thread of its pool. That thread is started now rather than in the first paint.
    QThreadPool::globalInstance()->start([] {});
    readyForWindows();

    if (!opened) {
        reportUnusableDataDirectory();
        return nullptr;
    }
    program->showWindow(prompts);
    // Until now a signal just ends the process, which has not yet made anything to keep.
    program->quitSignals_ = std::make_unique<QuitSignals>(program->window());
    // Anew at each start: a handler runs before those that were registered ahead of it.
    if (std::atexit(saveAtExit) == 0) running = program.get();
    return program;
}

Program::Program() {
    initSettings(getFullHomeFileName(".tolvane"), "tolvane");
    QApplication::setStyle(new ToolBarStyle);
    mendPlaceholderColour();
    installTranslators();
    menuKey_ = std::make_unique<MenuKey>();
    keyPlaceShortcuts_ = std::make_unique<KeyPlaceShortcuts>();
    // Qt would start a thread on every core to paint the gradient of a scroll bar.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

Program::~Program() {
    running = nullptr;
    if (window_) save();
    window_.reset();
    display_.reset();
    LocalDatabaseProt::closeApplicationFileSystem();
    root_ = {};
    releaseObjectModel();
    deinitSettings();
}

void Program::installTranslators() {
    const QString language = fromLatin1(getProfileString("Settings", "uilang", "de"));
    const QString data = fromPath(getDatabasePath());
    // The last one installed is asked first.
    for (const QString& stem : {QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_",
                                data + "/qt_", data + "/tolvane_"}) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(stem + language + ".qm")) continue;
        QApplication::installTranslator(translator.get());
        translators_.push_back(std::move(translator));
    }
}

bool Program::openLibrary(const std::function<void()>& readyForWindows) {
    const std::string folder = getDatabasePath();
    if (!isDirectory(folder) || access(folder.c_str(), X_OK) != 0) return false;

    isTolvaneQuelt = access(GetFullReadFileName("tvres.dat").c_str(), R_OK) != 0;
    settleNetworkRole(readyForWindows);
    root_ = makeObjectById(std::string("hglocal://") + C_LexDescription::CollectionFile());
    if (!root_) return false;

    globalKelvoOptions()->ReadOptions();
    theGlobalHistory()->loadExternCollection();
    theGlobalSearchResult()->loadExternCollection();
    LocalDatabaseProt::openApplicationFileSystem("tvres", false);
    return true;
}

void Program::showWindow(QtUserPrompts& prompts) {
    window_ = std::make_unique<KelvoWidget>();
    prompts.setMainWindow(window_.get(),
                          [this](int page) { window_->slotShowConfigurationDialog(page); });
    QObject::connect(window_.get(), &KelvoWidget::firstScreenShown, window_.get(),
                     &folderNames::watchAttributesAbove);
    // A desktop that logs out may end us without closing the window.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, window_.get(), [this] { save(); });
    window_->start();
}

void Program::save() {
    window_->saveSettings();
    globalKelvoOptions()->WriteOptions();
    if (HistoryCollection* history = theGlobalHistory()) history->saveExternCollection();
    if (SearchResCollection* searches = theGlobalSearchResult()) searches->saveExternCollection();
    settings()->sync();
}
