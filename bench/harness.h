#pragma once

#include <functional>
#include <string>
#include <string_view>

/// The benchmark compares us with a well-known peer doing the same work in the same run, so that a
/// limit holds on any machine. A measure is one file in this folder that defines its `Row`s:
///
///     const bench::Row kRow("inflate", "zlib", 1.0, measureInflate);
namespace bench {

/// What each side cost. Less is better.
struct Costs {
    double ours = 0;
    double peer = 0;
    std::string_view unit = "ms";
};

/// Constructing one adds it to the table. It passes while ours / peer is at most `limit`.
struct Row {
    Row(std::string_view name, std::string_view peer, double limit, Costs (*measure)());

    std::string_view name;
    std::string_view peer;
    double limit;
    Costs (*measure)();
};

/// The processor time of one call, in milliseconds. Other programs hardly affect it.
double cpuMilliseconds(const std::function<void()>& work);

/// Runs the two in turns and keeps the best processor time of each.
Costs race(const std::function<void()>& ours, const std::function<void()>& peer, int rounds = 7);

/// The median time of `cases` short calls, in microseconds. Each counts with its best round; the
/// others run in between, so it does not find the caches as it left them.
double medianMicroseconds(int cases, const std::function<void(int)>& work, int rounds = 5);

/// Ends the run with a message unless `condition` holds. A fast wrong answer must not pass.
void require(bool condition, std::string_view what);

/// A path in a folder that is removed when the run ends. HOME is in there too.
std::string scratchPath(std::string_view name);

}  // namespace bench
