// The test program's entry: every test runs inside a TestStateGuard, from
// before its fixture is made until after it is gone, so that no test sees
// what another left, whatever order they run in.

#include <gtest/gtest.h>

#include <memory>

#include "test_state.h"

namespace {

class StateReset : public testing::EmptyTestEventListener {
    std::unique_ptr<TestStateGuard> guard;
    void OnTestStart(const testing::TestInfo&) override { guard.reset(new TestStateGuard); }
    void OnTestEnd(const testing::TestInfo&) override { guard.reset(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new StateReset);
    return RUN_ALL_TESTS();
}
