#include "framework/animation/content_animator.h"
#include "framework/animation/content_animator_state.h"
#include "game/board/level_content.h"
#include "game/game_module.h"
#include "game/gameplay/puzzle_simulation.h"
#include "game/presentation/level_content_animator.h"
#include "tests/support/space_fixture.h"

#include <fmt/core.h>

namespace KMatchThree::PresentationTesting {
namespace {

using namespace Kovalt::SpaceTesting;
using testing::ElementsAre;

struct Plum : LevelContent {
    const Type& GetContentBaseType() const override { return TypeOf<Plum>(); }
};

// Allows sounds and animations as the test sets them, and nothing else.
struct Switches final : PuzzleSimulation {
    Switches(bool sounds, bool animations) : sounds(sounds), animations(animations) {}

    bool AllowSounds() const override { return sounds; }
    bool AllowAnimations() const override { return animations; }
    bool AllowEffects() const override { return false; }
    bool AllowToWait() const override { return false; }
    bool AllowBodies() const override { return false; }

    bool sounds;
    bool animations;
};

// The priorities that the board's callers give their loops.
constexpr int selection = 1;
constexpr int hint = 2;

// At a frame of 1/32 s, the loops last 4 frames a cycle and the other clips 2 frames, Pop 3.
constexpr auto clips = R"(
Open: {tracks: {.: {position.y: {0: 0, 0.0625: 1}}}}
Close: {tracks: {.: {position.y: {0: 1, 0.0625: 0}}}}
Hide: {tracks: {.: {position.y: {0: 0, 0.0625: -1}}}}
Pop: {tracks: {.: {position.x: {0: 0, 0.09375: 1}}}}
Blink: {wrap: loop, tracks: {.: {position.x: {0: 0, 0.125: 1}}}}
Glow: {wrap: loop, tracks: {.: {position.x: {0: 0, 0.125: -1}}}})";

constexpr auto bodies = R"(
Plum:
  JarBody: {}
  ContentAnimator: {clips: {Open: Open, Close: Close, Hide: Hide, Pop: Pop, Blink: Blink, Glow: Glow}}
  ContentSound: {clips: {Open: Open, Close: Close, Hide: Hide, Pop: Pop, Blink: Blink}}
Mute:
  JarBody: {}
  ContentAnimator: {clips: {Pop: Pop}}
Bare:
  JarBody: {}
  ContentSound: {clips: {Pop: Pop}})";

// A board content with a pooled body that has clips and sounds, on a space's routine core.
class LevelContentAnimatorTest : public SpaceFixture {
protected:
    static constexpr float frame = 1.f / 32;

    LevelContentAnimatorTest() {
        RegisterGame();
        GameModule().AddClass<Plum, LevelContent>("Test.Plum");
        AddFile("clips/present.yaml", clips);
        AddFile("bodies/present.yaml", bodies);
        std::string sounds;
        for (const char* const name : {"Open", "Close", "Hide", "Pop", "Blink"}) {
            AddFile(fmt::format("Sounds/{}.ogg", name), "OggS");
            sounds += fmt::format("{{type: Sound, ID: {0}, path: {0}}},", name);
        }
        AddData("Sounds", "{items: {" + sounds + "}}");
    }

    void SetUp() override {
        SpaceFixture::SetUp();
        plum = Add<Plum>("Plum");
        lca = AnimatorOf(*plum);
    }

    std::shared_ptr<LevelContentAnimator> AnimatorOf(Plum& content) {
        return std::make_shared<LevelContentAnimator>(content, Core());
    }
    std::shared_ptr<CoroutineCore> Core() const { return {space, &space->coroutine}; }
    RunningRoutine Run(Routine routine) const { return space->coroutine.Run(std::move(routine)); }
    ContentAnimator& Player() const { return *plum->Body()->GetAnimator(); }

    // The clip that the body shows after each frame, with the number of frames for which it
    // showed it; "-" when none plays.
    std::string Trace(int frames) {
        std::string trace;
        std::string shown;
        int count = 0;
        const auto close = [&] {
            if (count > 0)
                trace += fmt::format("{}{}:{}", trace.empty() ? "" : " ", shown, count);
        };
        for (int index = 0; index < frames; ++index) {
            RunFrames(1, frame);
            const ContentAnimator::State* const state = Player().CurrentState();
            const std::string name = state ? state->Name() : "-";
            if (name != shown) {
                close();
                shown = name;
                count = 0;
            }
            ++count;
        }
        close();
        return trace;
    }

    std::shared_ptr<Plum> plum;
    std::shared_ptr<LevelContentAnimator> lca;
    std::vector<std::string>& heard = platform->Speakers().effects;
};

TEST_F(LevelContentAnimatorTest, ALowerNumberBreaksALoopWhichResumesFromItsOpeningOnceItIsFirst) {
    const auto flashing = lca->PlayOpenLoopClose("Open", "Blink", "Close", hint);
    ASSERT_TRUE(flashing);
    EXPECT_EQ(Trace(4), "Open:2 Blink:2");

    // The hint finishes its cycle and closes; the one-shot waits behind both loops.
    const auto chosen = lca->PlayOpenLoopClose("", "Glow", "", selection);
    const auto pop = lca->PlayClip("Pop");
    EXPECT_EQ(Trace(12), "Blink:3 Close:3 Glow:6");
    EXPECT_EQ(lca->CurrentLayer(), chosen);

    lca->Stop(chosen);
    EXPECT_EQ(Trace(12), "Glow:3 -:1 Open:3 Blink:5");
    EXPECT_FALSE(chosen->IsComplete() && pop->IsComplete() && flashing->IsComplete());

    const RunningRoutine stopping = Run(lca->StopAndWait(flashing));
    EXPECT_EQ(Trace(14), "Blink:4 Close:3 -:1 Pop:4 -:2");
    EXPECT_FALSE(stopping.IsRunning());
    EXPECT_TRUE(flashing->IsComplete() && pop->IsComplete() && chosen->IsComplete());
    EXPECT_FALSE(lca->IsPlaying());
    EXPECT_EQ(lca->CurrentLayer(), pop);
}

TEST_F(LevelContentAnimatorTest, AOneShotThatPlaysIsSharedAndOneOfAnotherClipQueuesBehindIt) {
    const auto pop = lca->PlayClip("Pop");
    const RunningRoutine first = Run(lca->PlayClipAndWait("Pop"));
    ASSERT_TRUE(pop);
    EXPECT_EQ(lca->CurrentLayer(), pop);
    const auto hide = lca->PlayClip("Hide");
    EXPECT_NE(hide, pop);
    // The sound of a one-shot comes at the request and again as it starts, but never twice in
    // one frame.
    EXPECT_THAT(heard, ElementsAre("Pop", "Hide"));

    EXPECT_EQ(Trace(4), "Pop:3 Hide:1");
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(pop->IsComplete());
    EXPECT_THAT(heard, ElementsAre("Pop", "Hide", "Hide"));

    // Once it has ended, the same clip plays anew.
    const auto again = lca->PlayClip("Pop");
    EXPECT_NE(again, pop);
    EXPECT_EQ(Trace(7), "Hide:2 -:1 Pop:4");

    // An empty name only takes the layer its first step.
    EXPECT_EQ(Trace(2), "-:2");
    const auto nothing = lca->PlayClip("");
    ASSERT_TRUE(nothing);
    EXPECT_TRUE(nothing->IsComplete());
    RunFrames(1, frame);
    EXPECT_FALSE(lca->IsPlaying());
    EXPECT_THAT(heard, ElementsAre("Pop", "Hide", "Hide", "Pop", "Pop"));
}

TEST_F(LevelContentAnimatorTest, TheSimulationDecidesWhatSoundsAndWhatPlays) {
    const struct {
        bool sounds;
        bool animations;
        const char* trace;
    } cases[] = {
        {true, true, "Pop:3 -:2"},
        {false, true, "Pop:3 -:2"},
        {true, false, "-:5"},
        {false, false, "-:5"},
    };
    for (const auto& [sounds, animations, trace] : cases) {
        plum = Add<Plum>("Plum");
        lca = AnimatorOf(*plum);
        heard.clear();
        lca->SetSimulation(std::make_shared<Switches>(sounds, animations));
        const RunningRoutine waiting = Run(lca->PlayClipAndWait("Pop"));
        EXPECT_EQ(waiting.IsRunning(), animations);
        EXPECT_EQ(Trace(5), trace) << sounds << animations;
        EXPECT_FALSE(waiting.IsRunning());
        // Sounds that would come twice in one frame are heard once.
        EXPECT_EQ(std::exchange(heard, {}).size(), sounds ? 1 : 0) << sounds << animations;

        EXPECT_EQ(lca->PlayOpenLoopClose("", "Blink", "", hint) != nullptr, animations);
    }

    // A layer queued before the change still plays its clip, but silently.
    plum = Add<Plum>("Plum");
    lca = AnimatorOf(*plum);
    heard.clear();
    lca->SetSimulation(std::make_shared<GeneralPuzzleSimulation>());
    ASSERT_TRUE(lca->PlayClip("Hide"));
    ASSERT_TRUE(lca->PlayClip("Pop"));
    lca->SetSimulation(std::make_shared<FastForwardSimulation>());
    EXPECT_FALSE(lca->PlayClip("Open"));
    lca->PlaySound("Open");
    EXPECT_EQ(Trace(7), "Hide:2 Pop:4 -:1");
    EXPECT_THAT(heard, ElementsAre("Hide", "Pop"));
}

TEST_F(LevelContentAnimatorTest, WithoutAClipPlayerOnlyTheSoundIsLeft) {
    const auto bare = Add<Plum>("Bare");
    const auto animator = AnimatorOf(*bare);
    EXPECT_FALSE(animator->HasClip("Pop"));
    EXPECT_FALSE(animator->PlayClip("Pop"));
    EXPECT_FALSE(animator->PlayOpenLoopClose("", "Pop", "", hint));
    EXPECT_FALSE(Run(animator->PlayClipAndWait("Pop")).IsRunning());
    EXPECT_THAT(heard, ElementsAre("Pop"));

    const auto mute = AnimatorOf(*Add<Plum>("Mute"));
    EXPECT_TRUE(mute->HasClip("Pop"));
    EXPECT_FALSE(mute->HasClip(""));
    EXPECT_TRUE(mute->PlayClip("Pop"));
    EXPECT_THAT(heard, ElementsAre("Pop"));
}

TEST_F(LevelContentAnimatorTest, AOneShotDoesNotWaitForLoopsThatAreStoppedFirst) {
    const auto flashing = lca->PlayOpenLoopClose("Open", "Blink", "Close", hint);
    RunFrames(3, frame);
    const auto chosen = lca->PlayOpenLoopClose("", "Glow", "", selection);
    EXPECT_EQ(Trace(12), "Blink:4 Close:3 Glow:5");

    // Neither loop comes back, and the one that plays only finishes its cycle.
    lca->StopLoops();
    const RunningRoutine hiding = Run(lca->PlayClipAndWait("Hide"));
    EXPECT_EQ(Trace(10), "Glow:4 -:1 Hide:3 -:2");
    EXPECT_FALSE(hiding.IsRunning());
    EXPECT_TRUE(flashing->IsComplete() && chosen->IsComplete());
    EXPECT_FALSE(lca->IsPlaying());
}

TEST_F(LevelContentAnimatorTest, WaitsOnALayerThatIsDroppedUnplayedEnd) {
    const auto flashing = lca->PlayOpenLoopClose("", "Blink", "", hint);
    const auto pop = lca->PlayClip("Pop");
    const auto hide = lca->PlayClip("Hide");
    const RunningRoutine popping = Run(lca->PlayClipAndWait("Pop"));
    EXPECT_NE(lca->PlayClip("Pop"), pop);
    EXPECT_TRUE(popping.IsRunning());

    // A queued layer that is stopped ends at once; the one that plays finishes its cycle.
    const RunningRoutine hiding = Run(lca->StopAndWait(hide));
    EXPECT_FALSE(hiding.IsRunning());
    EXPECT_TRUE(hide->IsComplete());
    const RunningRoutine all = Run(lca->StopAllAndWait());
    EXPECT_TRUE(all.IsRunning());
    EXPECT_FALSE(flashing->IsComplete());
    EXPECT_EQ(Trace(5), "Blink:4 -:1");
    EXPECT_FALSE(popping.IsRunning() || all.IsRunning());
    EXPECT_TRUE(flashing->IsComplete() && pop->IsComplete());

    // Nothing plays after the last layer, which stays the current one.
    EXPECT_EQ(lca->CurrentLayer(), flashing);
    EXPECT_FALSE(Run(lca->StopAllAndWait()).IsRunning());
    EXPECT_FALSE(Run(lca->StopAndWait(flashing)).IsRunning());
}

TEST_F(LevelContentAnimatorTest, StoppingAllAtOnceDropsTheQueueAndLetsTheLoopThatPlaysClose) {
    const auto flashing = lca->PlayOpenLoopClose("Open", "Blink", "Close", hint);
    const auto pop = lca->PlayClip("Pop");
    EXPECT_EQ(Trace(4), "Open:2 Blink:2");

    // The clip goes at once and the queued one-shot never plays; the loop that played was stopped
    // like the rest, so after a step that finds its cycle gone it still closes.
    lca->StopAllImmediate();
    EXPECT_FALSE(lca->IsPlaying());
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_TRUE(pop->IsComplete());
    EXPECT_FALSE(flashing->IsComplete());
    EXPECT_EQ(Trace(8), "-:1 Close:3 -:4");
    EXPECT_TRUE(flashing->IsComplete());
    EXPECT_EQ(lca->CurrentLayer(), flashing);
}

TEST_F(LevelContentAnimatorTest, LeavingTheSpaceEndsEverythingAndLetsTheBodyGo) {
    const auto flashing = lca->PlayOpenLoopClose("Open", "Blink", "Close", hint);
    const auto pop = lca->PlayClip("Pop");
    RunFrames(3, frame);
    const RunningRoutine stopping = Run(lca->StopAndWait(flashing));
    const RunningRoutine popping = Run(lca->PlayClipAndWait("Pop"));
    ASSERT_TRUE(Player().IsPlaying("Blink"));
    const std::size_t routines = space->coroutine.Count();

    lca->Release();
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_TRUE(flashing->IsComplete() && pop->IsComplete());
    // Only the two waits are left, and they end in their next step.
    EXPECT_EQ(space->coroutine.Count(), routines - 2);
    RunFrames(1, frame);
    EXPECT_FALSE(stopping.IsRunning() || popping.IsRunning());
    EXPECT_FALSE(lca->HasClip("Pop"));
    EXPECT_FALSE(lca->PlayClip("Pop"));

    // The next owner of the pooled body finds it still.
    const Handle<SpaceObject> body = plum->Body().ToHandle();
    plum->Kill();
    const auto next = Add<Plum>("Plum");
    ASSERT_EQ(next->Body().ToHandle(), body);
    RunFrames(2, frame);
    EXPECT_FALSE(body->GetAnimator()->IsPlaying());
    EXPECT_THAT(heard, ElementsAre("Open", "Pop", "Blink", "Pop"));
}

} // namespace
} // namespace KMatchThree::PresentationTesting
