/*
 * Pins down the pass in which each step of a routine runs by writing letters, brackets and bars
 * into one string. Passes advances the fixture's own core by hand and takes the string away, so
 * each expectation covers what happened since the last call. Steps, Parent, Guarded and Later are
 * the building blocks of the routines under test. The last two tests also launch the framework,
 * whose frames then drive the work.
 */
#include "engine/core/scope_exit.h"
#include "framework/routines/coroutine_core.h"
#include "framework/routines/coroutine_extensions.h"
#include "framework/routines/coroutine_thread.h"
#include "framework/routines/global_coroutine.h"
#include "framework/routines/waits.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

#include <thread>

namespace Kovalt {
namespace {

using Loop = CoroutineCore::Loop;
using testing::ElementsAre;
using testing::HasSubstr;

// In the trace each step of a routine leaves its letter, and each pass begins with a bar.
class Scheduler : public FrameworkTest {
protected:
    Routine Steps(char letter, int count) {
        for (trace += letter; --count > 0; trace += letter)
            co_yield NextStep;
    }

    Routine Parent(Routine child) {
        trace += '(';
        co_yield std::move(child);
        trace += ')';
    }

    // The guard writes its letter whenever the frame ends, but the exclamation mark appears only
    // if the routine is resumed after its child. Together they tell a finished routine from a
    // stopped one.
    Routine Guarded(char letter, Routine child) {
        const ScopeExit guard([&] { trace += letter; });
        co_yield std::move(child);
        trace += '!';
    }

    static Routine Later(std::function<void()> action) {
        co_yield NextStep;
        action();
        co_yield SkipFrames(100);
    }

    std::string Passes(int count, Loop loop = Loop::Update) {
        while (count-- > 0) {
            trace += '|';
            core.Update(loop);
        }
        return std::exchange(trace, {});
    }

    std::string trace;
    // Declared after trace and so destroyed first: guards in frames that it still holds write to
    // that string.
    CoroutineCore core;
};

// A child that ends at once still costs its parent a pass, "(a|)", whereas one that has waited
// hands back in the pass of its last step, "(a|a|a)". SkipFrames(3) takes two passes, and
// SkipFrames(2) one, like an empty routine. The Run option puts off even the first step to the
// next pass.
TEST_F(Scheduler, StepCostsAreExact) {
    const auto costOf = [&](Routine routine, CoroutineOptions options = CoroutineOptions::Default) {
        const RunningRoutine running = core.Run(Parent(std::move(routine)), options);
        std::string all = Passes(0);
        while (running.IsRunning())
            all += Passes(1);
        return all;
    };
    EXPECT_EQ(costOf({}), "(|)");
    EXPECT_EQ(costOf(Steps('a', 1)), "(a|)");
    EXPECT_EQ(costOf(Steps('a', 3)), "(a|a|a)");
    EXPECT_EQ(costOf(Steps('a', 2), CoroutineOptions::Run), "|(|a|a)");
    EXPECT_EQ(costOf(Steps('a', 3), CoroutineOptions::Default | CoroutineOptions::Complete),
              "(aaa)");
    EXPECT_EQ(costOf(Steps('a', 5), CoroutineOptions::Default | CoroutineOptions::SkipFrames),
              "(a|a|aaa)");
    EXPECT_EQ(costOf(SkipFrames(2)), "(|)");
    EXPECT_EQ(costOf(SkipFrames(3)), "(||)");
    EXPECT_EQ(costOf(Parallel({})), "(|)");
    EXPECT_EQ(costOf(Parallel({Steps('a', 3), Steps('b', 1)})), "(aba|a||)");
    EXPECT_EQ(costOf(CoroutineConsistently(With(Steps('a', 2), Steps('b', 1)))), "(a|ab|)");
    EXPECT_EQ(costOf(ContinueWith(Steps('a', 2), [&] { trace += 'x'; })), "(a|ax)");
    EXPECT_EQ(core.Count(), 0u);
}

TEST_F(Scheduler, APassGoesByOrderAndPhase) {
    const auto run = [&](char letter, int order, Loop loop = Loop::Update) {
        core.Run(Steps(letter, 9), CoroutineOptions::Run, loop, order);
    };
    run('d', 5), run('b', 0), run('f', 0, Loop::FixedUpdate), run('c', 0), run('a', -1000);
    // The inner call is made in the same pass although the outer one throws, and both come before
    // the routines.
    core.SingleCall([&] {
        core.SingleCall([&] { trace += 's'; });
        throw Error("single");
    });

    EXPECT_EQ(Passes(2), "|sabcd|abcd");
    EXPECT_EQ(Passes(1, Loop::FixedUpdate), "|f");
    core.enable = false;
    EXPECT_EQ(Passes(1), "|");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("single")));
}

// Both n and s take their first step at once, inside the pass. The victim still takes its step v
// after being stopped, and the guards S and V follow at the end. Only n is left for the second
// pass.
TEST_F(Scheduler, StartsAndStopsDuringAPassWaitForItsEnd) {
    const Routine victim = Guarded('V', Steps('v', 9));
    core.Run(Later([&] {
        core.Run(Steps('n', 9));
        core.Stop(core.Run(Guarded('S', Steps('s', 9))));
        core.Stop(victim);
    }));
    const RunningRoutine running = core.Run(victim);

    EXPECT_EQ(Passes(2), "v|nsvSV|n");
    EXPECT_FALSE(running.IsRunning());
}

// Outside a pass a stop acts at once, so 123 stands before the bar. Clear is called by a routine
// that it ends itself, so the frames A, B and C are freed only after that routine has yielded. B
// takes no further step, while n, started after Clear, lives on.
TEST_F(Scheduler, EndingARoutineFreesItsFramesInnermostFirstWhileHandlesAreHeld) {
    const Routine inner = Guarded('1', SkipFrames(9));
    const Routine branch = Guarded('2', inner);
    const Routine outer = Guarded('3', Parallel({branch}));
    core.Stop(core.Run(outer));
    EXPECT_EQ(Passes(1), "123|");

    core.Run(Guarded('A', Later([&] {
                         core.Run(Guarded('C', SkipFrames(9)));
                         core.Clear();
                         core.Run(Steps('n', 9));
                     })));
    core.Run(Guarded('B', Steps('b', 9)));
    EXPECT_EQ(Passes(2), "b|nABC|n");
}

TEST_F(Scheduler, ARoutineThatThrowsIsLoggedOnceAndItsParentGoesOn) {
    core.Run(Parent(Guarded('g', Later([] { throw Error("boom"); }))));
    EXPECT_EQ(Passes(2), "(|!g)|");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("boom")));
}

// Unlike in CoroutineConsistently, b does not share the pass in which a ends.
TEST_F(Scheduler, AThreadWorksThroughItsQueue) {
    const auto thread = std::make_shared<CoroutineThread>("queue");
    thread->AddInQueue(Steps('a', 2));
    thread->AddInQueue(Steps('b', 1));
    core.Run(thread);
    EXPECT_EQ(Passes(3), "a|a|b|");
}

TEST_F(Scheduler, WaitsFollowTheirClocks) {
    EXPECT_THROW(Kovalt::Run(Steps('a', 1)), NullReferenceError);
    Launch();
    // Frames of .125 add up to .5 exactly after four, while .45 is passed only in the fourth. That
    // last wait also runs at time scale 0.
    const auto framesFor = [&](Routine wait) {
        int frames = 0;
        for (const auto running = Kovalt::Run(std::move(wait)); running.IsRunning(); ++frames)
            RunFrames(1, .125f);
        return frames;
    };
    EXPECT_EQ(framesFor(Wait(0)), 0);
    EXPECT_EQ(framesFor(Wait(.5f)), 4);
    EXPECT_EQ(framesFor(WaitRel(.5f)), 4);
    FrameTime::SetScale(0);
    EXPECT_EQ(framesFor(WaitTimeSpan(.45)), 4);

    const auto request = std::make_shared<AddressRequest>();
    // The request is a parameter because parameters are kept in the coroutine's frame, whereas a
    // capture would end with the temporary lambda.
    core.Run(Parent(
        [](std::shared_ptr<const AddressRequest> load) -> Routine { co_yield load; }(request)));
    EXPECT_EQ(Passes(2), "(||");
    request->result = RequestResult::Success;
    EXPECT_EQ(Passes(1), "|)");
}

TEST_F(Scheduler, AnotherThreadWaitsForItsWorkEvenWhenThatThrows) {
    Launch();
    std::atomic<bool> isDone = false;
    // Each call holds the worker until the main thread's frames have done the work, hence the
    // fixed order x(aa). Were the wait not released after the exception, isDone would stay false
    // and the loop below would not end.
    const std::jthread worker([&] {
        RunInMainThread([&] { trace += 'x'; }, nullptr, true);
        RunInMainThread(Parent(Steps('a', 2)));
        RunInMainThread(Later([] { throw Error("boom"); }));
        isDone = true;
    });
    while (!isDone)
        RunFrames();

    EXPECT_EQ(trace, "x(aa)");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("boom")));
}

} // namespace
} // namespace Kovalt
