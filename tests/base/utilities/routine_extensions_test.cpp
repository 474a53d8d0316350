/*
 * Checks the helpers that run a routine together with the routines it yields, and those that
 * gather yielded values. Small coroutines append letters to a shared trace, so the order of
 * letters shows the order of execution and of freeing. Complete descends into nested routines and
 * pauses when its gate grants access; without a gate it runs to the end in one step. The trace
 * must outlive the routines, which hold a plain pointer to it.
 */
#include "base/utilities/routine_extensions.h"
#include "engine/core/errors.h"
#include "engine/core/scope_exit.h"
#include "engine/time/clock.h"

#include <gmock/gmock.h>

#include <string>

namespace Kovalt {
namespace {

using testing::ElementsAre;

Routine Inner(std::string* trace) {
    *trace += 'b';
    co_yield 2;
    *trace += 'c';
    co_yield NextStep;
    *trace += 'd';
}

// Run to the end with Inner entered, the trace reads abcdef: b, c and d come from Inner, between
// the first and last values of this routine.
Routine Outer(std::string* trace) {
    *trace += 'a';
    co_yield 1;
    co_yield Inner(trace);
    *trace += 'e';
    co_yield 3;
    *trace += 'f';
}

// Writes its name when its frame is freed.
Routine Holding(std::string* trace, char name, Routine nested) {
    // The guard is made when the body first runs, so a routine that was never stepped leaves no
    // letter. It copies the pointer and the name.
    const ScopeExit release([=] { *trace += name; });
    co_yield nested;
    co_yield NextStep;
}

Routine Calling(std::function<void()> action) {
    action();
    co_yield NextStep;
}

TEST(Complete, RunsEverythingInOneStepOrPausesWheneverTheGateOpens) {
    std::string trace;
    EXPECT_FALSE(Complete(Outer(&trace)).Step());
    EXPECT_EQ(trace, "abcdef");

    trace.clear();
    // A gate with no period is open at each check. Entering Inner adds no pause, but its end does,
    // hence the bar between d and e.
    for (const Routine sliced = Complete(Outer(&trace), DelayedAccess(0)); sliced.Step();) {
        trace += '|';
        // Values yielded inside are not passed on; a pause of Complete shows neither a value nor a
        // routine.
        EXPECT_FALSE(sliced.Current().routine || sliced.Current().value.has_value());
    }
    EXPECT_EQ(trace, "a|b|c|d|e|f");

    trace.clear();
    // The virtual clock does not run through the second this gate needs. It opens at once for the
    // first pause and then stays shut, so the rest runs in a single step.
    VirtualClock::Install();
    DelayedAccess gate(1);
    for (const Routine sliced = Complete(Outer(&trace), gate); sliced.Step();)
        trace += '|';
    EXPECT_EQ(trace, "a|bcdef");
    // Complete has used up the grant of this very gate.
    EXPECT_FALSE(gate.GetAccess());
}

// The handles to all three routines are still held here, so it is the error that frees the frames,
// not the loss of the last handle. Afterwards the completed routine counts as ended and steps to
// false.
TEST(Complete, AnErrorFreesTheRoutinesInnermostFirstAndIsPassedOn) {
    std::string trace;
    const Routine failing = Calling([] { throw FormatError(); });
    const Routine held = Holding(&trace, 'o', Holding(&trace, 'i', failing));
    const Routine complete = Complete(held);

    EXPECT_THROW(complete.Step(), FormatError);
    EXPECT_EQ(trace, "io");
    EXPECT_FALSE(complete.Step());
    EXPECT_THROW(Complete(nullptr).Step(), NullReferenceError);
}

// Both inner handles live until the end of the loop body. Without Drop they keep their frames, so
// the trace is still empty when it is compared.
TEST(Complete, DroppingReachesHeldRoutinesButLettingGoDoesNot) {
    for (const bool drops : {true, false}) {
        std::string trace;
        const Routine inner = Holding(&trace, 'i', nullptr);
        const Routine outer = Holding(&trace, 'o', inner);
        Routine complete = Complete(outer, DelayedAccess(0));
        ASSERT_TRUE(complete.Step());

        if (drops)
            complete.Drop();
        complete = nullptr;
        EXPECT_EQ(trace, drops ? "io" : "");
    }
}

// A frame cannot be freed while its code is running. The action therefore finishes, and the frames
// go when control reaches the next yield.
TEST(Complete, DroppedFromWithinItEndsAtTheNextYield) {
    std::string trace;
    Routine complete;
    complete = Complete(Holding(&trace, 'o', Calling([&] {
        complete.Drop();
        trace += "still whole ";
    })));
    EXPECT_FALSE(complete.Step());
    EXPECT_EQ(trace, "still whole o");
}

// Outer yields 1, a routine and 3 directly. Without Collect the nested routine is passed over and
// its 2 is missing; Initialize changes each value through the reference before it is listed. Ints
// are not converted, so asking for floats finds nothing.
TEST(RoutineValues, OnlyCollectEntersNestedRoutines) {
    std::string trace;
    EXPECT_THAT(ToList<int>(Collect<int>(Outer(&trace))), ElementsAre(1, 2, 3));
    EXPECT_THAT(ToList<int>([&] { return Outer(&trace); }), ElementsAre(1, 3));
    EXPECT_THAT(ToList<int>(Initialize<int>(Outer(&trace), [](int& value) { value *= 10; })),
                ElementsAre(10, 30));
    EXPECT_FALSE(Collect<float>(Outer(&trace)).Step());

    // When routines are what is asked for, Inner is handed over unentered and can still be run for
    // its 2.
    const auto nested = ToList<Routine>(Collect<Routine>(Outer(&trace)));
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_THAT(ToList<int>(nested.front()), ElementsAre(2));
}

} // namespace
} // namespace Kovalt
