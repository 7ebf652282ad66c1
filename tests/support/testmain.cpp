#include <gmock/gmock.h>

#include <cstdlib>

#include "support/configuration.h"
#include "support/sandbox.h"

namespace {

class SandboxKeeper : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { support::enterSandbox(); }
    void OnTestEnd(const testing::TestInfo&) override {
        support::resetConfiguration();
        support::leaveSandbox();
    }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    // Static destructors may still write settings, so the last sweep has to come after them.
    support::enterSandbox();
    std::atexit(support::leaveSandbox);

    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new SandboxKeeper);
    return RUN_ALL_TESTS();
}
