#include "engine/core/global.h"

#include <gmock/gmock.h>

namespace {

// No test sees what another left in the process-wide state.
class GlobalsReset : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { Kovalt::ResetGlobals(); }
};

} // namespace

// Leaks that are not ours: the C library never frees its copy of LOCPATH.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:argz_add_sep\n";
}

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new GlobalsReset);
    return RUN_ALL_TESTS();
}
