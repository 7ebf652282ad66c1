/*
 * Runs every fuzz target without a fuzzer, as one test per target that bears its name. A single
 * target object takes all its inputs in turn, so anything that one run leaves behind can disturb
 * the next. A test fails if a run throws.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/target.h"
#include "support/locations.h"
#include "support/sandbox.h"

namespace {

class Replay : public testing::TestWithParam<fuzz::NamedTarget> {};

TEST_P(Replay, SurvivesItsSeedsAndItsFinds) {
    const auto target = GetParam().make();
    const std::vector<std::string> seeds = target->seeds();
    ASSERT_FALSE(seeds.empty());
    for (const std::string& seed : seeds) {
        target->run(seed);
        // Half a seed is an input that breaks off in the middle, for which run has to return as
        // well.
        target->run(std::string_view(seed).substr(0, seed.size() / 2));
    }

    const std::string finds = support::sourcePath("tests/fuzz/finds/").append(GetParam().name);
    // A target without a folder of finds is done after its seeds.
    if (!support::exists(finds)) return;
    for (const auto& find : std::filesystem::directory_iterator(finds)) {
        // Not a trace, which a sanitizer's report would go without.
        std::fprintf(stderr, "%s\n", find.path().c_str());
        target->run(support::readFile(find.path()));
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay,
                         testing::ValuesIn(fuzz::allTargets().begin(), fuzz::allTargets().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
