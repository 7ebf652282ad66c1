#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace support {

/// Runs a check that changes the whole process, such as one of its limits, in a child of its own.
/// The check gives what went wrong, or nothing; the test fails with that text. The test suite's
/// name ends in DeathTest, so that it runs before threads are started.
template <typename Check>
void expectPassesInAChild(Check check) {
    EXPECT_EXIT(
        {
            const std::string failure = check();
            std::fputs(failure.c_str(), stderr);
            std::_Exit(failure.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "^$");
}

}  // namespace support
