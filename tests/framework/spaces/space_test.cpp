/*
 * Exercises the life of a space: its clock, creation, hiding, building, destruction and storage.
 * Many tests hand the space to a routine, a handler or an entity that it owns itself, then destroy
 * it and check through weak pointers that the cycle was broken. Counts of routines, contexts,
 * scene objects and reserved bodies show what is left behind. Destruction is finished over the
 * following frames, so tests run a few before they look.
 */
#include "base/serialization/serializator.h"
#include "engine/app/frame_time.h"
#include "engine/scene/scene.h"
#include "framework/bodies/reserve.h"
#include "framework/routines/global_coroutine.h"
#include "framework/routines/waits.h"
#include "tests/support/space_fixture.h"

namespace Kovalt::SpaceTesting {
namespace {

using testing::ElementsAre;
using testing::ThrowsMessage;

using SpaceTest = SpaceFixture;

// Never ends while it runs, and holds what it is given.
Routine Holding([[maybe_unused]] std::shared_ptr<const void> held) {
    // The parameter lives in the coroutine's frame, so what it holds is released only when the
    // routine itself is destroyed.
    while (true)
        co_yield NextStep;
}

Routine Around(Routine inner) {
    // Nests one routine in another, so that ending the outer one must also end the inner.
    co_yield inner;
}

Routine Later(std::function<void()> action) {
    // Yields first, so the action runs in a later step, from inside the core that is stepping the
    // routine.
    co_yield NextStep;
    action();
}

TEST_F(SpaceTest, EveryPhaseUpdatesEntitiesButTheClockStepsOnceAFrame) {
    const auto probe = Add();
    // Starts halfway between two fixed steps.
    RunFrames(1, (1.5f - FrameTime::FixedStepFraction()) * FrameTime::fixedStep);

    // A frame gives two updates whatever its length and one more for each fixed step in it: 0.004
    // has none, 0.02 has one, 0.04 has two. Starting halfway keeps rounding from adding or losing
    // a step. The clock moves by the frame's length however many updates there are.
    for (const auto [delta, updates] : {std::pair(0.004f, 2), {0.02f, 3}, {0.04f, 4}}) {
        const float before = space->time->AbsoluteTime();
        probe->updates = 0;
        RunFrames(1, delta);
        EXPECT_EQ(probe->updates, updates);
        EXPECT_FLOAT_EQ(space->time->AbsoluteTime(), before + delta);
    }
}

TEST_F(SpaceTest, TheClockCapsALongFrameAndThenScalesIt) {
    space->SetTimeScale(2);
    RunFrames(1, 0.2f);
    // The cap comes before the scale: 0.2 is cut to 0.05 and then doubled to 0.1. The other order
    // would give a different result.
    EXPECT_EQ(space->time->RealDelta(), 0.05f);
    EXPECT_EQ(space->time->Delta(), 0.1f);
}

TEST_F(SpaceTest, APauseSlowsTheClockToAHaltWhileThePassesGoOn) {
    const auto probe = Add();
    space->Pause();
    // The scale falls by 3 in a real second, so ten frames of 1/32 take off 30/32. The eleventh
    // would pass zero and ends the change there. Fractions of 32 are exact in binary, which allows
    // the exact comparison.
    RunFrames(10, 1.f / 32);
    EXPECT_EQ(space->time->Scale(), 1 - 30.f / 32);
    RunFrames(1, 1.f / 32);
    EXPECT_FALSE(space->TimeScaleChanging());

    // This wait counts the space's own time, so it cannot end at scale 0. The entities meanwhile
    // still get at least two updates in each of the 30 frames.
    const RunningRoutine wait = space->coroutine.Run(space->time->Wait(0.1f));
    probe->updates = 0;
    RunFrames(30);
    EXPECT_TRUE(wait.IsRunning());
    EXPECT_GE(probe->updates, 60);

    // Unpause replaces this change, so the scale ends at 1 and not at 5.
    space->SetTimeScaleSmooth(5, 1);
    space->Unpause();
    RunFrames(30);
    EXPECT_FALSE(wait.IsRunning());
    EXPECT_EQ(space->time->Scale(), 1);

    // A target below zero must still let the change finish, rather than leave it running for ever.
    space->SetTimeScaleSmooth(-1, 100);
    RunFrames();
    EXPECT_FALSE(space->TimeScaleChanging());
}

TEST_F(SpaceTest, IsAnArgumentOfItsContextBesideItsClockAndCore) {
    const auto context = space->GetContext();
    EXPECT_EQ(space->Root()->name, "ROOT: Orchard (1)");
    EXPECT_EQ(context->GetArgument<Space>(), space);
    EXPECT_EQ(context->GetArgument<Orchard>(), space);
    EXPECT_EQ(context->GetArgument<SpaceTime>(), space->time);
    EXPECT_EQ(context->GetArgument<CoroutineCore>().get(), &space->coroutine);
}

TEST_F(SpaceTest, IsMadeByWhicheverConstructorItsClassHas) {
    struct Cellar : Orchard {
        // Keeps the bare pointer, to show that the very context passed to Create arrives here.
        explicit Cellar(std::shared_ptr<LiveContext> given) : given(given.get()) {}
        LiveContext* given;
    };
    // Create goes by the constructor that is registered, so this must come first.
    FrameworkModule()
        .AddClass<Cellar, Orchard>("Test.Cellar")
        .Constructor<std::shared_ptr<LiveContext>>();
    const auto context = LiveContext::Create("Given");
    EXPECT_EQ(Space::Create<Cellar>(context)->given, context.get());

    // Two different failures: a type that is no space at all, and a space type that cannot be
    // made.
    EXPECT_THAT([] { Space::Create(TypeOf<GameEntity>()); },
                ThrowsMessage<ArgumentError>("Wrong Space type"));
    EXPECT_THAT([] { Space::Create<Space>(); },
                ThrowsMessage<InvalidOperationError>("Space creation is failed"));
}

TEST_F(SpaceTest, HidingTakesTheEnabledEntitiesAlongAndShowingBringsThemBack) {
    const auto awake = Add(), asleep = Add(), removed = Add();
    // Adding it a second time must do nothing: the trace below has a single "add".
    space->AddItem(awake);
    asleep->SetEnabled(false);

    // Hiding turns off the entities that were enabled, and showing turns on just those. One that
    // was asleep before, or was removed while hidden, must stay off.
    Space::Hide(TypeOf<Orchard>());
    RunFrames();
    EXPECT_FALSE(space->Root()->IsActiveSelf());
    space->RemoveItem(*removed);

    Space::Show<Orchard>([](const auto&) { ADD_FAILURE() << "The space exists already"; });
    EXPECT_TRUE(space->Root()->IsActiveSelf());
    EXPECT_EQ(awake->trace, "add on off on");
    EXPECT_EQ(awake->updates, 0);
    EXPECT_FALSE(asleep->IsEnabled());
    EXPECT_FALSE(removed->IsEnabled());
}

TEST_F(SpaceTest, ANewSpaceIsCaughtThenBuiltThenEnabled) {
    std::vector<std::string> trace;
    // Returning false keeps the catcher waiting. It turns down the existing space, accepts the
    // second and is then done, so the third one created at the end is not offered.
    Space::CatchSpace<Orchard>([&](const auto& offered) {
        trace.push_back("offered " + offered->GetContext()->name);
        return offered != space;
    });
    // It is destroyed but still listed when the next is asked for.
    const auto watch = space->onDestroy.Subscribe([&] {
        Space::Show<Orchard>([&](const auto& created) {
            trace.emplace_back("created");
            created->build = SkipFrames(3);
        });
    });
    space->Destroy();

    const auto next = Space::Find<Orchard>();
    int busyFrames = 0;
    // The limit of ten makes a build that never ends fail the test instead of hanging it.
    for (; Space::AnyBusy() && busyFrames < 10; ++busyFrames) {
        EXPECT_FALSE(next->IsEnabled());
        RunFrames();
    }
    EXPECT_EQ(busyFrames, 2);
    EXPECT_TRUE(next->IsEnabled());

    Space::Create<Orchard>();
    EXPECT_THAT(trace, ElementsAre("offered Orchard (1)", "offered Orchard (2)", "created"));
}

TEST_F(SpaceTest, ASpaceThatOneCatcherCreatesIsOfferedToTheOthers) {
    space->Destroy();
    std::vector<std::string> offered;
    // Creates the third space while the second is still being announced. The nested announcement
    // finishes first, so the other catcher hears of 3 before 2. This catcher fires once, or it
    // would go on creating spaces without end.
    Space::BlindCatchSpace<Orchard>([](const auto&) { Space::Create<Orchard>(); });
    Space::CatchSpace([&](const auto& created) {
        offered.push_back(created->GetContext()->name);
        return false;
    });
    Space::Create<Orchard>();
    EXPECT_THAT(offered, ElementsAre("Orchard (3)", "Orchard (2)"));
}

TEST_F(SpaceTest, NobodyHearsOfAKilledEntityThatIsAdded) {
    const auto probe = GameEntity::New<Probe>();
    probe->Kill();
    const Routine wait = space->GetContext()->Catch<Probe>();
    space->AddItem(probe);
    // A true step means that the routine is still waiting, so the catch has not seen the dead
    // probe.
    EXPECT_TRUE(wait.Step());
    EXPECT_EQ(probe->trace, "kill");
}

TEST_F(SpaceTest, DestroyingItEndsItsBuild) {
    space->Destroy();
    RunFrames(2);
    // Counted after the old space has gone, so that the number is a fair base for the end.
    const std::size_t routines = GlobalCoroutine::GetCore().Count();
    Space::Show<Orchard>(
        [](const auto& created) { created->build = Around(created->time->Wait(1)); });
    const std::weak_ptr<Space> building = Space::Find<Orchard>();
    RunFrames(2);

    Space::KillAll<Orchard>();
    EXPECT_FALSE(Space::AnyBusy());
    RunFrames(2);
    EXPECT_TRUE(building.expired());
    EXPECT_EQ(GlobalCoroutine::GetCore().Count(), routines);
}

TEST_F(SpaceTest, MayBeDestroyedFromInsideItself) {
    using Destroy = std::function<void()>;
    // The space is destroyed from one of its own routines, from an entity's update, and from a
    // hook of an entity that is being killed.
    const std::function<void(Space&, Probe&, Destroy)> ways[] = {
        [](Space& own, Probe&, Destroy destroy) { own.coroutine.Run(Later(destroy)); },
        [](Space&, Probe& probe, Destroy destroy) { probe.onUpdate = [=](auto&) { destroy(); }; },
        [](Space&, Probe& probe, Destroy destroy) {
            probe.onHook = [=](auto&) { destroy(); };
            probe.Kill();
        },
    };
    for (const auto& way : ways) {
        const auto first = Add(), second = Add();
        Add<SpacePhysicalItem>("Jar");
        const std::weak_ptr<Space> watched = space;
        // The fixture gives up its pointer, so the test no longer owns the space and reaches it by
        // reference alone.
        Space& own = *std::exchange(space, nullptr);
        way(own, *first, [&own] {
            own.Destroy();
            // Starts a routine that holds the space after its destruction. If the core kept it,
            // the space would own itself and never expire.
            own.coroutine.Run(Holding(own.shared_from_this()));
        });
        RunFrames(3, FrameTime::fixedStep);

        EXPECT_TRUE(watched.expired());
        EXPECT_FALSE(first->IsAlive());
        EXPECT_EQ(second->trace, "add on off remove kill");
        // The Jar is back in the reserve, and each round takes the same one again, so the count
        // stays at 1.
        EXPECT_EQ(Reserve::Count(), 1u);
        space = Space::Create<Orchard>();
        space->SetEnabled(true);
    }
}

TEST_F(SpaceTest, KeepsNothingThatIsAddedDuringOrAfterItsDestruction) {
    std::shared_ptr<SpacePhysicalItem> during;
    // Adds an item while the space is killing its entities. The space must not keep it: the
    // variable is its sole owner at the end.
    const auto watch = Add()->onKill.Subscribe([&] { during = Add<SpacePhysicalItem>("Jar"); });
    space->Destroy();
    const auto after = Add<SpacePhysicalItem>("Jar");

    EXPECT_EQ(during.use_count(), 1);
    EXPECT_FALSE(after->IsAlive());
    EXPECT_EQ(Reserve::Count(), 1u);
}

TEST_F(SpaceTest, AHundredRoundsLeaveWhatTheFirstLeft) {
    space->Destroy();
    const auto playRound = [&] {
        Space::Show<Orchard>([&](const auto& created) { space = created; });
        RunFrames(3);
        EXPECT_TRUE(space->IsEnabled());
        std::vector<std::weak_ptr<const void>> watched{space, space->GetContext()};
        for (const char* body : {"Jar", "Jar", "Leaf"}) {
            const auto item = Add<SpacePhysicalItemLinked>(body);
            // The item is held by an inner routine of the space that holds the item, a cycle that
            // only ending the routine can break.
            space->coroutine.Run(Around(Holding(item)));
            watched.push_back(item);
        }
        space->coroutine.Run(Holding(space));
        // Leaves a change of time scale under way when the space is destroyed.
        space->Pause();
        RunFrames(2);

        std::exchange(space, nullptr)->Destroy();
        RunFrames(2);
        EXPECT_TRUE(std::ranges::all_of(watched, &std::weak_ptr<const void>::expired));
        return std::tuple(GlobalCoroutine::GetCore().Count(), LiveContext::Contexts().size(),
                          Scene::Instance().ObjectCount(), Reserve::Count());
    };

    // The first round fills the pool with two Jars, the Leaf not being pooled. Later rounds must
    // reuse them, so every count has to match this one exactly.
    const auto counts = playRound();
    EXPECT_EQ(Reserve::Count(), 2u);
    for (int round = 1; round < 100; ++round)
        ASSERT_EQ(playRound(), counts) << "Round " << round;
}

TEST_F(SpaceTest, StoresItsEntitiesAndAddsThoseItReads) {
    Add<SpacePhysicalItem>("Leaf")->SetPosition({1, 2});
    const auto copy = Space::Create<Orchard>();
    // Reading adds the item to the copy in full, so it has a body in the right place at once,
    // without a frame.
    Serializator::FromTextData(*copy, Serializator::ToTextData(*space));

    const auto item = copy->GetContext()->Get<SpacePhysicalItem>();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Body()->Object().Position(), Vector3(1, 2, 0));
}

} // namespace
} // namespace Kovalt::SpaceTesting
