// What the program as a whole costs with the word list installed, beside an empty Qt main window.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <QElapsedTimer>
#include <QProcess>

#include "bench/harness.h"
#include "bench/wordlist.h"
#include "bench/wordlistlibrary.h"
#include "config/settings/profile.h"

namespace {

constexpr char kReader[] = TOLVANE_BUILD_DIR "/bench/bench_reader";
constexpr char kEmptyWindow[] = TOLVANE_BUILD_DIR "/bench/bench_empty_window";
constexpr int kStarts = 25;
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
    Started(const char* program, const Screen& screen) {
        process_.setProcessEnvironment(screen.environment());
        QElapsedTimer clock;
        clock.start();
        process_.start(program, {});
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

/// Leaves the settings pointing at the word list, with the resource archive beside it.
void installWordList() {
    namespace fs = std::filesystem;
    const bench::WordListLibrary library;
    fs::copy(TOLVANE_BUILD_DIR "/resources/base", getDatabasePath(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

bench::Costs measureStartup() {
    installWordList();
    const Screen screen;
    bench::Costs best{Started(kReader, screen).milliseconds(),
                      Started(kEmptyWindow, screen).milliseconds()};
    for (int start = 1; start < kStarts; ++start) {
        best.ours = std::min(best.ours, Started(kReader, screen).milliseconds());
        best.peer = std::min(best.peer, Started(kEmptyWindow, screen).milliseconds());
    }
    return best;
}

bench::Costs measureMemory() {
    installWordList();
    const Screen screen;
    Started reader(kReader, screen);
    std::set<QByteArray> shown;
    const auto& words = bench::wordList();
    for (int index = 0; index < kLookUps; ++index)
        shown.insert(reader.lookUp(bench::toUtf8(words[words.size() * index / kLookUps].headword)));
    bench::require(shown.size() > kLookUps * 9 / 10, "the look-ups show their entries");
    return {reader.residentMegabytes(), Started(kEmptyWindow, screen).residentMegabytes(), "MB"};
}

const bench::Row kStartup("startup", "empty Qt window", 2.0, measureStartup);
const bench::Row kMemory("memory", "empty Qt window", 2.5, measureMemory);

}  // namespace
