#include "engine/core/global.h"

#include <gmock/gmock.h>

namespace {

// No test sees what another left in the process-wide state.
class GlobalsReset : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { Kovalt::ResetGlobals(); }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new GlobalsReset);
    return RUN_ALL_TESTS();
}
