/*
 * Walks the table of measures, prints what each one cost beside its peer, and turns the ratios
 * into an exit status. Row objects at namespace scope enter themselves into the table as they are
 * constructed, so it is filled before main reads it. main moves HOME into the scratch folder, then
 * runs the rows whose name contains the filter, and these call back into the timing helpers here.
 * A row over its limit lets the others still run, whereas a failed require ends the process at
 * once.
 */
#include "bench/harness.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <thread>
#include <vector>

#include "bench/wordlistlibrary.h"

namespace bench {
namespace {

// The map is a local static because rows in other files are constructed in no fixed order, and the
// first of them must already find it.
std::map<std::string_view, const Row*>& rows() {
    static std::map<std::string_view, const Row*> byName;
    return byName;
}

struct ScratchFolder {
    // mkdtemp writes the final name over the six X's, so the path has to be set before this body
    // runs, as its initializer does.
    ScratchFolder() { require(mkdtemp(path.data()), "a scratch folder can be made"); }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    std::string path = std::filesystem::temp_directory_path() / "tolvane-bench-XXXXXX";
};

/// The machine's load over the last minute, as the system counts it: the processes that ran or
/// waited to. A ratio is only as steady as the neighbours that share the cores.
double loadAverage() {
    double load = -1;
    if (FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf", &load) != 1) load = -1;
        std::fclose(file);
    }
    return load;
}

bool runAndPrint(const Row& row) {
    const Costs costs = row.measure();
    const double ratio = costs.ours / costs.peer;
    // A ratio equal to the limit passes. 0 / 0 gives NaN, which compares false and so fails the
    // row.
    const bool passed = ratio <= row.limit;
    const std::string unit(costs.unit);
    std::printf("%-20s %10.2f %-3s %10.2f %-3s %-12s %6.2f %6.2f %6.1f%s\n",
                std::string(row.name).c_str(), costs.ours, unit.c_str(), costs.peer, unit.c_str(),
                std::string(row.peer).c_str(), ratio, row.limit, loadAverage(),
                passed ? "" : "  OVER THE LIMIT");
    std::fflush(stdout);
    return passed;
}

}  // namespace

Row::Row(std::string_view name, std::string_view peer, double limit, Costs (*measure)())
    : name(name), peer(peer), limit(limit), measure(measure) {
    // The table keeps the address, so a row must stay in place until main is done.
    require(rows().emplace(name, this).second, "each row has a name of its own");
}

double cpuMilliseconds(const std::function<void()>& work) {
    const std::clock_t start = std::clock();
    work();
    return 1000.0 * (std::clock() - start) / CLOCKS_PER_SEC;
}

Costs race(const std::function<void()>& ours, const std::function<void()>& peer, int rounds) {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    Costs best{kNever, kNever};
    for (int round = 0; round < rounds; ++round) {
        best.ours = std::min(best.ours, cpuMilliseconds(ours));
        best.peer = std::min(best.peer, cpuMilliseconds(peer));
    }
    return best;
}

double medianMicroseconds(int cases, const std::function<void(int)>& work, int rounds) {
    std::vector<double> best(cases, std::numeric_limits<double>::infinity());
    for (int round = 0; round < rounds; ++round) {
        for (int index = 0; index < cases; ++index) {
            const auto start = std::chrono::steady_clock::now();
            work(index);
            const std::chrono::duration<double, std::micro> time =
                std::chrono::steady_clock::now() - start;
            best[index] = std::min(best[index], time.count());
        }
    }
    std::ranges::sort(best);
    // With 501 cases this is index 250, with 250 times on either side. There must be at least one
    // case.
    return best[cases / 2];
}

void require(bool condition, std::string_view what) {
    if (condition) return;
    std::fprintf(stderr, "The benchmark needs that %s.\n", std::string(what).c_str());
    // exit destroys static objects, so the scratch folder still goes away, but not the callers'
    // locals.
    std::exit(2);
}

std::string scratchPath(std::string_view name) {
    static const ScratchFolder folder;
    return folder.path + '/' + std::string(name);
}

}  // namespace bench

int main(int argc, char** argv) {
    const std::string home = bench::scratchPath("home");
    std::filesystem::create_directory(home);
    setenv("HOME", home.c_str(), 1);

    const std::string_view filter = argc > 1 ? argv[1] : "";
    if (filter == "--libraries") {
        for (const bench::LibraryShape& shape :
             {bench::kFiveTimes, bench::kTenBooks, bench::kFiftyBooks})
            std::printf("%s\n", bench::WordListLibrary::make(shape).c_str());
        return EXIT_SUCCESS;
    }
    std::printf("%d cores, load %.1f\n", static_cast<int>(std::thread::hardware_concurrency()),
                bench::loadAverage());
    std::printf("%-20s %10s %14s %23s %6s %6s\n", "measure", "ours", "peer", "ratio", "limit",
                "load");
    int run = 0;
    int failed = 0;
    for (const auto& [name, row] : bench::rows()) {
        // An empty filter is part of every name; "headwords" also selects "headwords-books".
        if (name.find(filter) == name.npos) continue;
        ++run;
        failed += !bench::runAndPrint(*row);
    }
    bench::require(run > 0, "the filter matches a row");
    return failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
