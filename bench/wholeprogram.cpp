// What the program as a whole costs with the word list installed, beside a Qt window that shows the
// same entries as rich text from SQLite, and how its start grows when the list is in fifty books.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QProcess>

#include "bench/harness.h"
#include "bench/wordlist.h"
#include "bench/wordlistlibrary.h"
#include "config/settings/profile.h"

namespace {

constexpr char kReader[] = TOLVANE_BUILD_DIR "/bench/bench_reader";
constexpr char kTextWindow[] = TOLVANE_BUILD_DIR "/bench/bench_text_window";
/// The start rows take the best of this many starts of each program, in turns. A program's quickest
/// starts are rare, and the best of 25 could miss them by milliseconds.
constexpr int kStarts = 100;
constexpr int kLookUps = 1000;

/// An X server of our own. Both programs show their window there, as they do for a user.
class Screen {
public:
    Screen() {
        server_.start("Xvfb", {"-displayfd", "1", "-noreset", "-screen", "0", "1280x1024x24"});
        while (!server_.canReadLine())
            bench::require(server_.waitForReadyRead(), "Xvfb starts");
        environment_.insert("DISPLAY", ':' + server_.readLine().trimmed());
        environment_.insert("QT_QPA_PLATFORM", "xcb");
    }

    ~Screen() {
        server_.terminate();
        server_.waitForFinished();
    }

    const QProcessEnvironment& environment() const { return environment_; }

private:
    QProcess server_;
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
};

/// One of programs/, from the moment its window is there.
class Started {
public:
    Started(const char* program, const Screen& screen, const QStringList& arguments = {}) {
        process_.setProcessEnvironment(screen.environment());
        QElapsedTimer clock;
        clock.start();
        process_.start(program, arguments);
        answer();
        milliseconds_ = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }

    ~Started() {
        process_.closeWriteChannel();
        bench::require(process_.waitForFinished() &&
                           process_.exitStatus() == QProcess::NormalExit &&
                           process_.exitCode() == 0,
                       "a measured program ends well");
    }

    double milliseconds() const { return milliseconds_; }

    /// Answers the title of the entry that is shown then.
    QByteArray lookUp(const std::string& word) {
        process_.write((word + '\n').c_str());
        return answer();
    }

    double residentMegabytes() const {
        std::ifstream status("/proc/" + std::to_string(process_.processId()) + "/status");
        for (std::string word; status >> word && word != "VmRSS:";) {
        }
        double kilobytes = 0;
        bench::require(static_cast<bool>(status >> kilobytes), "the resident memory can be read");
        return kilobytes / 1024;
    }

private:
    QByteArray answer() {
        while (!process_.canReadLine())
            bench::require(process_.waitForReadyRead(), "a measured program answers");
        return process_.readLine();
    }

    QProcess process_;
    double milliseconds_ = 0;
};

/// Puts the resource archive beside the library that is installed.
void copyResources() {
    namespace fs = std::filesystem;
    fs::copy(TOLVANE_BUILD_DIR "/resources/base", getDatabasePath(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

/// Leaves the settings pointing at the word list, with the resource archive beside it. Gives the
/// arguments of the text window, which reads the same entries.
QStringList installWordList() {
    const bench::WordListLibrary library;
    copyResources();
    return {QString::fromStdString(library.sqlitePath())};
}

/// The best of `kStarts` starts of ours on each library, taken in turns.
bench::Costs measureStartupBooks() {
    const Screen screen;
    const auto startOn = [&screen](const bench::LibraryShape& shape) {
        {
            const bench::WordListLibrary library(shape);
            copyResources();
        }
        return Started(kReader, screen).milliseconds();
    };
    bench::Costs best{startOn(bench::kFiftyBooks), startOn({})};
    for (int start = 1; start < kStarts; ++start) {
        best.ours = std::min(best.ours, startOn(bench::kFiftyBooks));
        best.peer = std::min(best.peer, startOn({}));
    }
    return best;
}

/// Headwords spread over the list: at each step the first that the recoding of the list did not
/// make a wildcard.
std::vector<std::string> lookUpWords() {
    const auto& words = bench::wordList();
    std::vector<std::string> chosen;
    for (int step = 0; step < kLookUps; ++step) {
        auto word = words.begin() + static_cast<std::ptrdiff_t>(words.size() * step / kLookUps);
        while (word != words.end() && word->headword.find_first_of("?*") != std::string_view::npos)
            ++word;
        bench::require(word != words.end(), "there are words to look up");
        chosen.push_back(bench::toUtf8(word->headword));
    }
    return chosen;
}

bench::Costs measureStartup() {
    const QStringList peer = installWordList();
    const Screen screen;
    bench::Costs best{Started(kReader, screen).milliseconds(),
                      Started(kTextWindow, screen, peer).milliseconds()};
    for (int start = 1; start < kStarts; ++start) {
        best.ours = std::min(best.ours, Started(kReader, screen).milliseconds());
        best.peer = std::min(best.peer, Started(kTextWindow, screen, peer).milliseconds());
    }
    return best;
}

/// What a program holds once it has shown each of the words' entries.
double megabytesAfterLookUps(Started&& program) {
    std::set<QByteArray> shown;
    for (const std::string& word : lookUpWords())
        shown.insert(program.lookUp(word));
    bench::require(shown.size() > kLookUps * 9 / 10, "the look-ups show their entries");
    return program.residentMegabytes();
}

bench::Costs measureMemory() {
    const QStringList peer = installWordList();
    const Screen screen;
    return {megabytesAfterLookUps(Started(kReader, screen)),
            megabytesAfterLookUps(Started(kTextWindow, screen, peer)), "MB"};
}

const bench::Row kStartup("startup", "Qt text window", 1.3, measureStartup);
const bench::Row kStartupBooks("startup-books", "one book", 1.2, measureStartupBooks);
const bench::Row kMemory("memory", "Qt text window", 1.5, measureMemory);

}  // namespace
