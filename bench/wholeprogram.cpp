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
constexpr int kStarts = 15;
constexpr int kLookUps = 1000;

/// One of programs/, from the moment its window is there.
class Started {
public:
    explicit Started(const char* program) {
        QElapsedTimer clock;
        clock.start();
        process_.start(program, {});
        answer();
        milliseconds_ = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }

    ~Started() {
        process_.closeWriteChannel();
        bench::require(process_.waitForFinished() && process_.exitStatus() == QProcess::NormalExit &&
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
        while (!process_.canReadLine()) bench::require(process_.waitForReadyRead(), "a measured program answers");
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
    bench::Costs best{Started(kReader).milliseconds(), Started(kEmptyWindow).milliseconds()};
    for (int start = 1; start < kStarts; ++start) {
        best.ours = std::min(best.ours, Started(kReader).milliseconds());
        best.peer = std::min(best.peer, Started(kEmptyWindow).milliseconds());
    }
    return best;
}

bench::Costs measureMemory() {
    installWordList();
    Started reader(kReader);
    std::set<QByteArray> shown;
    const auto& words = bench::wordList();
    for (int index = 0; index < kLookUps; ++index)
        shown.insert(reader.lookUp(bench::toUtf8(words[words.size() * index / kLookUps].headword)));
    bench::require(shown.size() > kLookUps * 9 / 10, "the look-ups show their entries");
    return {reader.residentMegabytes(), Started(kEmptyWindow).residentMegabytes(), "MB"};
}

const bench::Row kStartup("startup", "empty Qt window", 2.0, measureStartup);
const bench::Row kMemory("memory", "empty Qt window", 2.5, measureMemory);

}  // namespace
