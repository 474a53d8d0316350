/*
 * Checks the order of a launch by letting modifiers and steps append words to one shared trace.
 * The fixture registers a launcher and three steps, each test adds a faulty part of its own, and
 * the trace is compared once enough frames have run. Slow routines take part so that a launch
 * which does not wait for them puts the words in another order.
 */
#include "engine/core/global.h"
#include "framework/framework_module.h"
#include "framework/launch/launch.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

namespace Kovalt {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Trace : std::vector<std::string> {};

void Note(std::string event) {
    Global<Trace>().push_back(std::move(event));
}

// The word comes only at the third resumption, so anything that fails to wait for this routine
// overtakes it. The string is a by-value parameter and thus lives in the coroutine's frame.
Routine Slowly(std::string event) {
    co_yield NextStep;
    co_yield NextStep;
    Note(event);
}

struct Launcher : OnLaunchModifier {
    void BeforeSceneLoaded() override { Note("before"); }
    Routine PreLoad() override { return Slowly("pre"); }
    Routine PostLoad() override { return Slowly("post"); }
};

struct BrokenLauncher : Launcher {
    BrokenLauncher() { throw Error("broken"); }
};

class LaunchTest : public FrameworkTest {
protected:
    LaunchTest() {
        FrameworkModule().AddClass<Launcher, OnLaunchModifier>("Test.Launcher");
        // Equal orders run in the sequence of registration, while -5 goes first although it is
        // added last.
        OnLaunchAttribute::AddStep(5, "Test:Second", [] { Note("second"); });
        OnLaunchAttribute::AddStep(5, "Test:Third", [] { Note("third"); });
        OnLaunchAttribute::AddStep(-5, "Test:First", [] { return Slowly("first"); });
    }
};

TEST_F(LaunchTest, StepsRunInOrderBetweenTheModifiersAndOutliveAFailingRoutine) {
    FrameworkModule().AddClass<BrokenLauncher, Launcher>("Test.BrokenLauncher");
    OnLaunchAttribute::AddStep(0, "Test:Failing", []() -> Routine {
        co_yield NextStep;
        throw Error("failing");
    });
    Launch();
    RunFrames(5);

    EXPECT_THAT(Global<Trace>(), ElementsAre("before", "pre", "first", "second", "third", "post"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken"), HasSubstr("failing")));
}

TEST_F(LaunchTest, APlainStepThatThrowsEndsTheLaunch) {
    OnLaunchAttribute::AddStep(0, "Test:Fatal", [] { throw Error("fatal"); });
    Start();
    RunFrames(50);

    EXPECT_THAT(Global<Trace>(), ElementsAre("before", "pre", "first"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("fatal")));
}

} // namespace
} // namespace Kovalt
