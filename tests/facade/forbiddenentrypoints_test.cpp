/*
 * Checks which entry points a text file hides. The numbers are read once and kept for the whole
 * process until forget() drops them, so the test calls it before, between and after its checks.
 */
#include "facade/forbiddenentrypoints.h"

#include <gtest/gtest.h>

#include "support/configuration.h"

namespace {

TEST(ForbiddenEntrypoints, HidesTheNumbersThatBeginALineOfTheFileAsFirstRead) {
    const std::string path = support::useDataDirectory() + "/data/linux_forbidden.txt";
    ForbiddenEntrypoints::forget();
    EXPECT_FALSE(ForbiddenEntrypoints::isForbiddenEntryPoint(123));

    support::writeFile(path, "123\n  456\r\nword 5\n\n789 and 6\n" + std::string(99, '-') + "77");
    // The file exists by now, but the earlier question already stored the empty result.
    EXPECT_FALSE(ForbiddenEntrypoints::isForbiddenEntryPoint(123));

    ForbiddenEntrypoints::forget();
    // 77 is hidden although 99 dashes precede it on its line, while the 5 behind "word" and the 6
    // behind "789 and" are not.
    for (const unsigned hidden : {123, 456, 789, 77})
        EXPECT_TRUE(ForbiddenEntrypoints::isForbiddenEntryPoint(hidden)) << hidden;
    for (const unsigned shown : {0, 5, 6})
        EXPECT_FALSE(ForbiddenEntrypoints::isForbiddenEntryPoint(shown)) << shown;
    ForbiddenEntrypoints::forget();
}

}  // namespace
