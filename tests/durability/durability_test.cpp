#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include <QLineEdit>
#include <QMessageBox>
#include <QThreadPool>

#include "base/files/wholefile.h"
#include "install/installer/installbooks.h"
#include "objects/collections/collection.h"
#include "personal/annotations/anchorutils.h"
#include "personal/backup/backup.h"
#include "personal/catalogs/cataloginfo.h"
#include "personal/editor/qtrich2utf.h"
#include "personal/editor/utfeditlogic.h"
#include "protocol/userdatatest.h"
#include "support/faultydisk.h"
#include "support/guitest.h"
#include "support/locations.h"

namespace {

using support::FaultyDisk;
using enum CollectionType;

/// All that a user would miss, by what it is.
using State = std::map<std::string, std::string>;

/// Goes through the pages of an installation, and gives up at the first trouble.
class InstallingUser {
public:
    explicit InstallingUser(std::string medium) : medium_(std::move(medium)) {
        timer_.callOnTimeout([this] { poll(); });
        timer_.start(1);
    }

private:
    void poll() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == answered_) return;
        answered_ = dialog;
        // Not from the timer, which has to go on while an answer opens a further dialog.
        QTimer::singleShot(0, dialog, [this, dialog] { answer(*dialog); });
    }

    void answer(QDialog& dialog) {
        const QString title = dialog.windowTitle();
        if (qobject_cast<QMessageBox*>(&dialog)) {
            pressEither(dialog, "Cancel", "OK");
        } else if (title == "Neues Buch installieren") {
            dialog.findChild<QLineEdit*>()->setText(QString::fromStdString(medium_));
            pressEither(dialog, "Weiter >>");
        } else if (title == "Lizenzvereinbarung") {
            pressEither(dialog, "Annehmen");
        } else if (title == "Bestand Erweitern") {
            pressEither(dialog, "Weiter >>");
        }
        // The copying page goes on by itself.
    }

    static void pressEither(QDialog& dialog, const QString& label, const QString& other = {}) {
        for (const QString& wanted : {label, other}) {
            for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
                if (button->isVisible() && button->text().remove('&') == wanted)
                    return button->click();
            }
        }
        ADD_FAILURE() << "no button " << label.toStdString() << " in "
                      << dialog.windowTitle().toStdString();
        dialog.reject();
    }

    std::string medium_;
    QTimer timer_;
    QPointer<QDialog> answered_;
};

class Durability;

void PrintTo(const struct Operation& operation, std::ostream* out);

/// One thing that a user does. Every attempt is another, with its own titles and texts.
struct Operation {
    const char* name;
    /// Before the attempt, on a sound disk.
    void (*prepare)(Durability&, int attempt);
    /// True when it reports success.
    bool (*run)(Durability&, int attempt);
    /// Makes the state what it has to be after a success.
    void (*apply)(Durability&, State& state, int attempt);
    /// The states between before and after that the formats allow (docs/formats/). A kill may
    /// leave them, and so may a full disk after a success.
    std::vector<State> (*halfway)(const State& after, int attempt, bool killed) = nullptr;
    /// The states other than before that a reported failure may leave.
    std::vector<State> (*failed)(const State& before, const State& after) = nullptr;
};

void PrintTo(const Operation& operation, std::ostream* out) {
    *out << operation.name;
}

std::string numbered(const char* text, int attempt) {
    return text + std::string(" ") + std::to_string(attempt);
}

/// On the sample library, with a user dictionary, annotations on one entry, a folder of bookmarks,
/// two backups of different personal data, and a medium from which the loanwords' dictionary was
/// installed.
class Durability : public UserDataTest, public testing::WithParamInterface<Operation> {
public:
    using UserDataTest::at;
    using UserDataTest::entryId;
    using UserDataTest::idsOf;

    void SetUp() override {
        UserDataTest::SetUp();
        std::filesystem::copy(support::buildPath("samples/medium"), medium);
        support::writeFile(medium + "/KELVO.INF",
                           support::readFile(medium + "/KELVO.INF") + "F 9 0;AUSGABE.TXT\n");
        support::writeFile(medium + "/ausgabe.txt", "Ausgabe 0");
        ASSERT_TRUE(install());

        haus = entryId("WB", "Haus");
        book = addUserBook(0);
        rose = addEntry(book, "Rose", "Dorn");
        remark = AnchorUtils::createRemark("Alte Notiz", "erster Gedanke", catalogAllRemarks(),
                                           at(haus), "")
                     ->IDString();
        ASSERT_TRUE(Backup::backupPersonalData(firstBackup));
        firstBackupState = observe();
        ASSERT_FALSE(addEntry(book, "Tulpe").empty() || addAnchor(BOOKMARK, haus, "Z").empty());
        zeichen = anchorsOf(haus).back();
        ordner = addFolder(catalogue(BOOKMARK), "Ordner");
        ASSERT_FALSE(ordner.empty());
        ASSERT_TRUE(Backup::backupPersonalData(secondBackup));
        secondBackupState = observe();
        restart();
        expected = observe();
        ASSERT_EQ(expected, secondBackupState);
    }

    /// The annotations on the entry, the folders of bookmarks with what they hold, the entries of
    /// the dictionary with the hits of their title and of two words of the text, the installed
    /// books' hits, and the installed edition.
    State observe() {
        State state;
        for (const std::string& id : anchorsOf(haus)) {
            const ObjectPtr anchor = at(id);
            if (!anchor) {
                state["unreadable annotation " + id];
                continue;
            }
            const std::string kind = anchor->KELVOType();
            const bool listed = std::ranges::count(childrenOf(catalogue(typeOf(kind))), id) == 1;
            std::string& value = state[kind + ' ' + std::string(anchor->Title())];
            value = listed ? "listed" : "unlisted";
            if (kind == kindOf(REMARK)) value += ": " + textOf(anchor->attribute("Dest="));
        }
        for (const std::string& id : childrenOf(book)) {
            const std::string title = titleOf(id);
            const bool found = std::ranges::count(search("userbk0", title), id) == 1;
            state["entry " + title] = !hasText(id) ? "without text"
                                      : found      ? textOf(id)
                                                   : textOf(id) + " (not found by its title)";
        }
        for (const std::string& id : childrenOf(catalogue(BOOKMARK))) {
            const ObjectPtr child = at(id);
            if (!child || !child->isCollection()) continue;
            std::string members;
            for (const std::string& member : childrenOf(id))
                members += titleOf(member) + ';';
            state["folder " + titleOf(id)] = members;
        }
        for (const char* word : {"Text", "Dorn"}) {
            for (const std::string& id : search("userbk0", word, true))
                state["text " + std::string(word) + " in " + titleOf(id)];
        }
        const std::pair<const char*, const char*> books[] = {{"WB", "Haus"}, {"WBFREMD", "Allee"}};
        for (const auto& [name, headword] : books)
            state[name] = std::to_string(search(name, headword).size()) + " hits";
        state["WBFREMD text"] = std::to_string(search("WBFREMD", "Schall", true).size()) + " hits";
        state["edition"] = readWholeFile(dataPath("ausgabe.txt")).value_or("none");
        return state;
    }

    /// True when the book was installed.
    bool install() {
        const InstallingUser user(medium);
        return !InstallBooks(false, false, 0, protocol()).installNow();
    }

    static std::string textOf(const std::string& id) {
        const ObjectPtr object = at(id);
        return object ? object->getDataBuffer() : "unreadable";
    }
    /// The format's mark of an object whose text has not been stored yet.
    static bool hasText(const std::string& id) {
        const ObjectPtr object = at(id);
        return object && !std::string(object->attribute("Path=")).ends_with("0xffffffff");
    }
    static std::string titleOf(const std::string& id) {
        const ObjectPtr object = at(id);
        return object ? object->Title() : "unreadable " + id;
    }

    static std::string dataPath(const std::string& name) {
        return support::sandboxPath("app/data/" + name);
    }

    static std::string kindOf(CollectionType type) {
        return protocol().hyperRootChildName(type, false);
    }

    static CollectionType typeOf(const std::string& kind) {
        for (const CollectionType type : {BOOKMARK, MARKER, REMARK}) {
            if (kindOf(type) == kind) return type;
        }
        ADD_FAILURE() << "an anchor of the kind " << kind;
        return BOOKMARK;
    }

    /// Runs attempts until one meets no fault. Each answers whether it met one.
    void attemptAll(const std::function<bool(int attempt)>& attempt) {
        int number = 1;
        for (; !HasFatalFailure(); ++number) {
            GetParam().prepare(*this, number);
            if (!attempt(number)) break;
        }
        EXPECT_GT(number, 1) << "no write was ever made";
    }

    void startAgain() { ASSERT_NO_THROW(start()) << "the next start fails"; }

    /// What has to be there after a success.
    State applied(int attempt) {
        State state = expected;
        GetParam().apply(*this, state, attempt);
        return state;
    }

    static long threadCount() {
        return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                             std::filesystem::directory_iterator());
    }

    bool isHalfway(const State& state, int attempt, bool killed) {
        if (!GetParam().halfway) return false;
        const std::vector<State> allowed = GetParam().halfway(applied(attempt), attempt, killed);
        return std::ranges::count(allowed, state) > 0;
    }

    /// Whether the state is one that a reported failure of the attempt may leave besides before.
    bool isLeftByFailure(const State& state, int attempt) {
        if (!GetParam().failed) return false;
        return std::ranges::count(GetParam().failed(expected, applied(attempt)), state) > 0;
    }

    /// Whether the state is one that the attempt may leave besides before and after.
    bool isExcused(const State& state, int attempt, bool reported) {
        return reported ? isHalfway(state, attempt, false) : isLeftByFailure(state, attempt);
    }

    /// Runs the attempt in a child process that is killed at its write of that number. Answers
    /// whether it was killed, and sets `reported` to its success otherwise.
    bool runKilledAt(int attempt, bool& reported) {
        constexpr int kSucceeded = 10, kFailed = 11;
        // Other threads would be missing in the child. Those of the pool end when they are idle.
        QThreadPool::globalInstance()->waitForDone();
        for (int wait = 0; threadCount() > 1 && wait < 500; ++wait)
            usleep(10'000);
        EXPECT_EQ(threadCount(), 1);
        stop();
        const pid_t child = fork();
        if (child == 0) {
            start();
            FaultyDisk::aim(FaultyDisk::Fault::kKill, attempt);
            const bool succeeded = GetParam().run(*this, attempt);
            stop();
            _exit(succeeded ? kSucceeded : kFailed);
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        // A forked child locks the settings under our own process id, so a lock that it was
        // killed with would look alive to the next child, which would wait for it.
        std::filesystem::remove(support::sandboxPath("home/.config/QARL/tolvane.ini.lock"));
        startAgain();
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
        EXPECT_TRUE(WIFEXITED(status) &&
                    (WEXITSTATUS(status) == kSucceeded || WEXITSTATUS(status) == kFailed))
            << "the attempt crashed, status " << status;
        reported = WIFEXITED(status) && WEXITSTATUS(status) == kSucceeded;
        return false;
    }

    support::GuiApplication application;
    const std::string medium = support::sandboxPath("Datenträger");
    const std::string firstBackup = support::sandboxPath("erste.qlb");
    const std::string secondBackup = support::sandboxPath("zweite.qlb");
    std::string haus, book, rose, remark, zeichen, ordner;
    State firstBackupState, secondBackupState;
    /// What has been reported as saved, or was found after a kill.
    State expected;
};

TEST_P(Durability, EachWriteFailingInTurnLosesNothing) {
    long writes = 0;
    attemptAll([&](int attempt) {
        FaultyDisk::aim(FaultyDisk::Fault::kFull, attempt);
        const bool reported = GetParam().run(*this, attempt);
        stop();
        writes = FaultyDisk::disarm();
        startAgain();

        const State state = observe();
        if (!isExcused(state, attempt, reported)) {
            EXPECT_EQ(state, reported ? applied(attempt) : expected)
                << "write " << attempt << " of " << writes << " failed, and the attempt "
                << (reported ? "reported success" : "reported failure");
        }
        expected = state;
        return FaultyDisk::hit();
    });
    EXPECT_GT(writes, 0) << "the disk saw none of the writes";
}

TEST_P(Durability, AKillAtEachWriteLosesNothing) {
    attemptAll([&](int attempt) {
        bool reported = false;
        const bool killed = runKilledAt(attempt, reported);
        const State state = observe();
        if (killed) {
            EXPECT_TRUE(state == expected || state == applied(attempt) ||
                        isHalfway(state, attempt, true))
                << "killed at write " << attempt << ", it is neither as before nor as after:\n"
                << testing::PrintToString(state);
        } else if (!isExcused(state, attempt, reported)) {
            EXPECT_EQ(state, reported ? applied(attempt) : expected);
        }
        expected = state;
        return killed;
    });
}

void nothing(Durability&, int) {}

/// The entry that carries the annotations.
ObjectPtr haus() {
    return Durability::at(Durability::entryId("WB", "Haus"));
}

std::string anchorKey(const ObjectPtr& catalog, const std::string& title) {
    return std::string(catalog->KELVOType()) + ' ' + title;
}

/// A new annotation that is in its article, but has not got into its list.
template <ObjectPtr (*catalog)(), const char* kTitle>
std::vector<State> unlisted(const State& after, int attempt, bool) {
    State state = after;
    std::string& value = state[anchorKey(catalog(), numbered(kTitle, attempt))];
    value.replace(0, std::string_view("listed").size(), "unlisted");
    return {state};
}

State withoutWords(State after, const std::string& key) {
    after.erase(key);
    return after;
}

/// The bookmark that moves, filed in its folder and among all bookmarks: the way between the two.
State fileTwice(State state) {
    state["folder Ordner"] = "Z;";
    state[anchorKey(catalogAllBookmarks(), "Z")] = "listed";
    return state;
}

/// Sets the bookmark in its folder or among all bookmarks alone, in place of the other.
void placeBookmark(State& state, bool inFolder) {
    state["folder Ordner"] = inFolder ? "Z;" : "";
    state[anchorKey(catalogAllBookmarks(), "Z")] = inFolder ? "unlisted" : "listed";
}

/// Every attempt makes the same move, so that each of its writes fails in turn.
template <bool kInFolder>
void bookmarkStartsIn(Durability& test, int) {
    State start = test.expected;
    placeBookmark(start, kInFolder);
    if (test.expected == start) return;
    const ObjectPtr bookmark = test.at(test.zeichen), folder = test.at(test.ordner);
    const ObjectPtr wanted = kInFolder ? folder : catalogAllBookmarks();
    const ObjectPtr other = kInFolder ? catalogAllBookmarks() : folder;
    // A kill may leave the bookmark listed in a catalogue that it does not have for its parent.
    // Filed there once more, it can leave it.
    if (!moveCatalog(bookmark, other, wanted)) {
        ASSERT_TRUE(moveCatalog(bookmark, wanted, other) && moveCatalog(bookmark, other, wanted));
    }
    test.expected = test.observe();
    ASSERT_EQ(test.expected, start) << "moved on a sound disk, the bookmark is elsewhere";
}

/// Also when the move fails, the catalogues that a tree shows list what they hold.
template <bool kIntoFolder>
bool moveBookmark(Durability& test, int) {
    const ObjectPtr folder = test.at(test.ordner);
    const ObjectPtr from = kIntoFolder ? catalogAllBookmarks() : folder;
    const ObjectPtr to = kIntoFolder ? folder : catalogAllBookmarks();
    for (const ObjectPtr& catalog : {from, to})
        catalog.as<Collection>()->members();
    const bool moved = AnchorUtils::changeCatalogAnchor(test.at(test.zeichen), from, to);
    for (const ObjectPtr& catalog : {from, to}) {
        EXPECT_EQ(test.idsOf(catalog.as<Collection>()->members()),
                  test.idsOf(catalog->myChildren()))
            << "the move reported " << (moved ? "success" : "failure");
    }
    return moved;
}

template <bool kInFolder>
void bookmarkEndsIn(Durability&, State& state, int) {
    placeBookmark(state, kInFolder);
}

std::vector<State> filedTwiceOnTheWay(const State& after, int, bool killed) {
    return killed ? std::vector<State>{fileTwice(after)} : std::vector<State>{};
}

// Each block of the index is followed by its header, and that write may fail once the block has
// made the move.
std::vector<State> filedTwiceWhenLeavingFails(const State& before, const State& after) {
    return std::vector<State>{fileTwice(before), after};
}

constexpr char kBookmark[] = "Zeichen", kMarker[] = "Marke", kRemark[] = "Notiz";
constexpr char kPosition[] = "0x00000004 0x00000009";

struct Editor : UtfEditLogic {
    using UtfEditLogic::UtfEditLogic;
    void errorMessage(TextRef) override {}
    void updateDisplayedUserBooks() override {}
};

const Operation kOperations[] = {
    {"SettingABookmark", nothing,
     [](Durability&, int attempt) {
         return bool(AnchorUtils::createBookmark(numbered(kBookmark, attempt),
                                                 catalogAllBookmarks(), haus(), kPosition));
     },
     [](Durability&, State& state, int attempt) {
         state[anchorKey(catalogAllBookmarks(), numbered(kBookmark, attempt))] = "listed";
     },
     unlisted<catalogAllBookmarks, kBookmark>},
    {"SettingAMarker", nothing,
     [](Durability&, int attempt) {
         return bool(AnchorUtils::createMarker(numbered(kMarker, attempt), catalogAllMarkers(),
                                               haus(), kPosition, "MARKER3"));
     },
     [](Durability&, State& state, int attempt) {
         state[anchorKey(catalogAllMarkers(), numbered(kMarker, attempt))] = "listed";
     },
     unlisted<catalogAllMarkers, kMarker>},
    {"SettingARemark", nothing,
     [](Durability&, int attempt) {
         return bool(AnchorUtils::createRemark(numbered(kRemark, attempt),
                                               numbered("Gedanke", attempt), catalogAllRemarks(),
                                               haus(), kPosition));
     },
     [](Durability&, State& state, int attempt) {
         const std::string title = numbered(kRemark, attempt);
         state[anchorKey(catalogAllRemarks(), title)] =
             "listed: " + AnchorUtils::createUTFText(title, numbered("Gedanke", attempt));
     },
     unlisted<catalogAllRemarks, kRemark>},
    {"ChangingARemark", nothing,
     [](Durability& test, int attempt) {
         const ObjectPtr remark = test.at(test.remark);
         return AnchorUtils::modifyRemark(remark, "Alte Notiz", numbered("Fassung", attempt),
                                          haus(), catalogAllRemarks(), catalogAllRemarks());
     },
     [](Durability&, State& state, int attempt) {
         state[anchorKey(catalogAllRemarks(), "Alte Notiz")] =
             "listed: " + AnchorUtils::createUTFText("Alte Notiz", numbered("Fassung", attempt));
     }},
    {"SavingANewUserEntry", nothing,
     [](Durability& test, int attempt) {
         const std::string title = numbered("Wort", attempt);
         return Editor().createUserBookEntry(title, composeUserEntry(title, "Text"),
                                             test.at(test.book));
     },
     [](Durability&, State& state, int attempt) {
         const std::string title = numbered("Wort", attempt);
         state["entry " + title] = composeUserEntry(title, "Text");
         state["text Text in " + title];
     },
     [](const State& after, int attempt, bool killed) {
         // A new entry is stored before the words of its text, and they before the text. A kill
         // between them leaves an entry without text, which its words may find.
         if (!killed) return std::vector<State>{};
         const std::string title = numbered("Wort", attempt);
         State withoutText = after;
         withoutText["entry " + title] = "without text";
         return std::vector<State>{withoutText, withoutWords(withoutText, "text Text in " + title)};
     }},
    {"SavingAChangedUserEntry", nothing,
     [](Durability& test, int attempt) {
         return Editor(test.at(test.rose))
             .replaceUserBookEntry("Rose", composeUserEntry("Rose", numbered("Dorn", attempt)));
     },
     [](Durability&, State& state, int attempt) {
         state["entry Rose"] = composeUserEntry("Rose", numbered("Dorn", attempt));
         state["text Dorn in Rose"];
     }},
    {"RestoringABackup", nothing,
     [](Durability& test, int) {
         const bool isFirst = test.expected == test.firstBackupState;
         return Backup::restoreAndReload(isFirst ? test.secondBackup : test.firstBackup);
     },
     [](Durability& test, State& state, int) {
         state = state == test.firstBackupState ? test.secondBackupState : test.firstBackupState;
     }},
    {"InstallingABook",
     [](Durability& test, int attempt) {
         support::writeFile(test.medium + "/ausgabe.txt", numbered("Ausgabe", attempt));
     },
     [](Durability& test, int) { return test.install(); },
     [](Durability&, State& state, int attempt) {
         state["edition"] = numbered("Ausgabe", attempt);
     }},
    {"MovingABookmarkIntoAFolder", bookmarkStartsIn<false>, moveBookmark<true>,
     bookmarkEndsIn<true>, filedTwiceOnTheWay, filedTwiceWhenLeavingFails},
    {"MovingABookmarkOutOfAFolder", bookmarkStartsIn<true>, moveBookmark<false>,
     bookmarkEndsIn<false>, filedTwiceOnTheWay, filedTwiceWhenLeavingFails},
};

INSTANTIATE_TEST_SUITE_P(, Durability, testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
