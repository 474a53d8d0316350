/*
 * Checks the routine type itself: what a step may yield, when a frame is freed, and how long the
 * owner of a member routine lives. A routine starts suspended, runs from yield to yield on Step,
 * and answers false once it has ended. Frames are observed through guards that write to a trace,
 * and owners through weak pointers, so a test can tell that something was freed while a handle was
 * still held.
 */
#include "base/utilities/routine.h"
#include "engine/core/errors.h"
#include "engine/core/scope_exit.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Kovalt {
namespace {

using testing::ElementsAre;
using Trace = std::vector<std::string>;

struct Countdown : StepFunction {
    explicit Countdown(int steps) : steps(steps) {}
    // Answers true as many times as the starting count, then false: Countdown(1) gives true,
    // false.
    bool Step() override { return steps-- > 0; }
    int steps;
};

Routine Guarded(Trace* trace, std::string name, Routine nested = {}) {
    // The references are to the coroutine's own copies of its parameters, which are destroyed
    // after its local variables, so the name is still there when the guard runs.
    const ScopeExit guard([&] { trace->push_back(name + " released"); });
    trace->push_back(name + " started");
    co_yield std::move(nested);
    trace->push_back(name + " resumed");
}

TEST(Routine, YieldsNothingARoutineOrAValue) {
    // The closure is a temporary that is gone before the first step. Captures would dangle by
    // then, so the body must use none.
    const Routine routine = []() -> Routine {
        co_yield 7;
        co_yield NextStep;
        co_yield Countdown(1);
    }();

    ASSERT_TRUE(routine.Step());
    EXPECT_EQ(std::any_cast<int>(routine.Current().value), 7);
    ASSERT_TRUE(routine.Step());
    EXPECT_FALSE(routine.Current().value.has_value() || routine.Current().routine);
    ASSERT_TRUE(routine.Step());
    EXPECT_TRUE(routine.Current().routine.Step());
    EXPECT_FALSE(routine.Current().routine.Step());
    EXPECT_FALSE(routine.Step());
    EXPECT_FALSE(routine.Step());
    // An empty handle raises, whereas an ended routine just keeps answering false.
    EXPECT_THROW(Routine().Step(), NullReferenceError);
}

TEST(Routine, DroppingFreesTheNestedFrameFirstWhileTheHandleIsHeld) {
    Trace trace;
    const Routine outer = Guarded(&trace, "outer", Guarded(&trace, "inner"));
    EXPECT_TRUE(trace.empty());
    outer.Step();
    // Stepping the outer routine only hands over the nested one; it must be stepped by hand to
    // start.
    outer.Current().routine.Step();

    // Dropping resumes neither body, so no "resumed" entry appears, but local variables are still
    // destroyed, the nested frame's first.
    outer.Drop();
    EXPECT_FALSE(outer.Step());
    EXPECT_THAT(trace,
                ElementsAre("outer started", "inner started", "inner released", "outer released"));
}

// Stepping a routine from within its own step is refused. The error leaves through the outer Step
// and ends the routine, so the next call answers false. The routine gets its own address as a
// parameter, because the handle is assigned after the coroutine is made.
TEST(Routine, AnErrorLeavesTheStepAndEndsTheRoutine) {
    Routine routine;
    routine = [](Routine* self) -> Routine {
        self->Step();
        co_yield NextStep;
    }(&routine);

    EXPECT_THROW(routine.Step(), InvalidOperationError);
    EXPECT_FALSE(routine.Step());
}

struct Owner : std::enable_shared_from_this<Owner> {
    // The name is read at the first step, not at the call, so the owner has to be alive by then.
    Routine ReadLater() { co_yield name; }

    // Gives up its own last handle and then still reads a member. Frame and owner must both last
    // until the yield, where the routine ends without running the final line.
    Routine StopItself(Trace* trace) {
        running.Drop();
        running = {};
        trace->push_back(name);
        co_yield NextStep;
        trace->push_back("ran on after it was dropped");
    }

    std::string name = "a name too long to be stored inline";
    Routine running;
};

// After the reset nothing but the routine keeps the owner. It lets go when it ends, not when its
// handle is destroyed: the handle is still held at the last check.
TEST(Routine, AMemberRoutineKeepsItsOwnerFromTheCallToItsEnd) {
    auto owner = std::make_shared<Owner>();
    const std::weak_ptr<Owner> watch = owner;
    const Routine routine = owner->ReadLater();
    owner.reset();

    ASSERT_TRUE(routine.Step());
    EXPECT_EQ(std::any_cast<std::string>(routine.Current().value), Owner().name);
    EXPECT_FALSE(routine.Step());
    EXPECT_TRUE(watch.expired());
}

TEST(Routine, MayDropItselfAndItsLastHandleInMidStep) {
    Trace trace;
    auto owner = std::make_shared<Owner>();
    const std::weak_ptr<Owner> watch = owner;
    // The owner holds the routine and the routine keeps the owner, a cycle that StopItself breaks.
    // The reference points into the owner, so it must not be used after the step that destroys it.
    const Routine& running = owner->running = owner->StopItself(&trace);
    owner.reset();

    EXPECT_FALSE(running.Step());
    EXPECT_THAT(trace, ElementsAre(Owner().name));
    EXPECT_TRUE(watch.expired());
}

} // namespace
} // namespace Kovalt
