/*
 * Flies effect bodies through a space by hand-stepped frames and checks where they are, how large
 * they are, which way they face and when they land. The fixture registers its content, launches
 * and creates the space; its flight helper then puts a destination and a landing counter into the
 * callback record, so tests read progress from that counter. Every expected position follows from
 * the fixed frame length, the body's speed and the time scale of the space, with one extra move
 * made at emission.
 */
#include "framework/animation/content_animator.h"
#include "framework/pages/page.h"
#include "framework/spaces/space.h"
#include "game/presentation/effect.h"
#include "game/presentation/transition_effect.h"
#include "presentation_test.h"

#include <optional>

namespace KMatchThree::PresentationTesting {
namespace {

using testing::ElementsAre;

// A power of two, so sums of frames stay exact in floating point: at speed 2 one frame covers 1/16
// of a unit and 32 frames make a second.
constexpr float frame = 1.f / 32;

// Both ends of each pair are equal, so a flight's speed, offset and angle come out the same in
// every run and the tests can count frames.
constexpr auto bodies = R"(
Straight: {EffectBody: {}, TransitionEffectInfo: {speed: [2, 2]}}
Bent:
  EffectBody: {}
  TransitionEffectInfo: {speed: [2, 2], offsetDistace: [1, 1], offsetAngle: [90, 90]}
Springy:
  EffectBody: {}
  TransitionEffectInfo: {speed: [2, 2], easing: OutElastic, scale: {0: 1, 1: 3}}
Growing: {EffectBody: {}, TransitionEffectInfo: {speed: [2, 2], scale: {0: 1, 1: 3}}}
Turning: {EffectBody: {}, TransitionEffectInfo: {speed: [2, 2], rotate: true}}
Still: {EffectBody: {}, TransitionEffectInfo: {speed: [0, 0]}}
Hitting:
  EffectBody: {}
  TransitionEffectInfo: {speed: [8, 8]}
  ContentAnimator: {clips: {Hit: Pop}}
  ContentSound: {clips: {Hit: Pop}}
Plain: {EffectBody: {}})";

struct Sky : Space {
    Routine Complete() override { return {}; }
};

// One enabled space and flight bodies of every kind.
class Flights : public PresentationTest {
protected:
    Flights() {
        GameModule().AddClass<Sky, Space>("Test.Sky");
        AddFile("clips/flights.yaml", "Pop: {tracks: {.: {position.z: {0: 0, 0.25: 1}}}}");
        AddFile("bodies/flights.yaml", bodies);
        AddFile("Sounds/Pop.ogg", "OggS");
        AddData("Sounds", "{items: {{type: Sound, ID: Pop, path: Pop}}}");
        Launch();
        space = Space::Create<Sky>();
        space->SetEnabled(true);
        // The clock takes the length of the test's frames.
        RunFrames(1, frame);
    }

    // A flight from the start to the destination that counts its landings.
    std::shared_ptr<Effect> Fly(const std::string& body, Vector2 start, Vector2 destination,
                                TransitionEffectLogicProvider::Callback record = {}) {
        // Only the destination and the completion callback are overwritten; whatever else the
        // caller set stays. The record is taken by value, so a test can pass the same one to
        // several flights.
        record.destinationPoint = destination;
        record.onComplete = [this] { ++landings; };
        return Effect::Emit(*space, body, start, MakeEffectCallbacks(std::move(record)));
    }

    // Frames until it has landed, at most `limit`; -1 when it never did.
    int FramesToLand(int limit = 400) {
        // Landings are counted from this call on, so a flight that landed earlier, even during its
        // emission, is not reported here.
        const int before = landings;
        for (int frames = 1; frames <= limit; ++frames) {
            RunFrames(1, frame);
            if (landings > before)
                return frames;
        }
        return -1;
    }

    std::shared_ptr<Sky> space;
    int landings = 0;
};

TEST_F(Flights, AStraightFlightCoversItsSpeedInEverySecondOfTheSpaceClock) {
    const auto effect = Fly("Straight", {}, {4, 0});
    ASSERT_TRUE(effect);
    // It makes its first move as it is emitted, by the clock's last frame.
    EXPECT_NEAR(effect->Position().x, 1.f / 16, 1e-4f);
    // With the move at emission these make 16 moves of 1/16, which is 1 unit.
    RunFrames(15, frame);
    EXPECT_NEAR(effect->Position().x, 1, 1e-4f);
    // Half the clock's speed, half the way a frame.
    space->SetTimeScale(.5f);
    // At half scale a frame covers 1/32, so 32 frames add 1 unit. The 2 units left then take 32
    // frames at full scale.
    RunFrames(32, frame);
    EXPECT_NEAR(effect->Position().x, 2, 1e-4f);
    space->SetTimeScale(1);
    EXPECT_EQ(FramesToLand(), 32);
    EXPECT_EQ(effect->Position(), Vector2(4, 0));
    EXPECT_EQ(landings, 1);
}

TEST_F(Flights, ABentPathLeavesTowardsItsOffsetAndEndsOnTheDestination) {
    const auto effect = Fly("Bent", {}, {4, 0});
    ASSERT_TRUE(effect);
    // 5 units of way at 2 a second: 2.5 s, and half way the offset has half shrunk.
    RunFrames(39, frame);
    // The move at emission and 39 frames make 40 moves of 1/16, or 2.5 of the 5 units. Start and
    // destination both have y = 0, so the height here comes from the offset alone.
    EXPECT_NEAR(effect->Position().x, 2, 1e-4f);
    EXPECT_NEAR(effect->Position().y, .25f, 1e-4f);
    EXPECT_NEAR(FramesToLand(), 40, 1);
    // A position moves by no less than 0.00001.
    EXPECT_NEAR(effect->Position().x, 4, 1e-4f);
    EXPECT_NEAR(effect->Position().y, 0, 1e-4f);
}

TEST_F(Flights, TheEasingMovesWithinTheEndsWhileTheScaleFollowsIt) {
    const auto springy = Fly("Springy", {}, {4, 0});
    float furthest = 0;
    // An elastic easing overshoots its end, yet the position has to stay between 0 and 4. The way
    // of 4 units takes 64 moves, so the limit is enough to land.
    for (int frames = 0; frames < 64 && landings == 0; ++frames) {
        RunFrames(1, frame);
        furthest = std::max(furthest, springy->Position().x);
        EXPECT_GE(springy->Position().x, 0);
    }
    EXPECT_EQ(furthest, 4);
    EXPECT_EQ(springy->Size(), 3);

    const auto growing = Fly("Growing", {}, {4, 0});
    // 32 of 64 moves are made, so the size is half way from 1 to 3.
    RunFrames(31, frame);
    EXPECT_NEAR(growing->Size(), 2, 1e-4f);
}

TEST_F(Flights, ATurningFlightFacesWhereItGoes) {
    const auto down = Fly("Turning", {}, {0, -4});
    RunFrames(2, frame);
    // Angles run counter-clockwise from the positive x axis, in degrees from 0: down is 270, not
    // -90.
    EXPECT_FLOAT_EQ(down->Direction(), 270);
    const auto left = Fly("Turning", {}, {-4, 0});
    RunFrames(2, frame);
    EXPECT_FLOAT_EQ(left->Direction(), 180);
}

TEST_F(Flights, ItLandsWithItsHitSoundAndClipBeforeTheEmitterHears) {
    std::vector<std::string>& heard = platform->Speakers().effects;
    const auto effect = Fly("Hitting", {}, {1, 0});
    const Handle<ContentAnimator> animator = effect->GetEffectBody()->GetAnimator();
    int frames = 0;
    // At speed 8 a frame covers a quarter of a unit, so the body arrives after about 4 moves, well
    // within the 20 frames allowed.
    while (!animator->IsPlaying("Hit") && frames++ < 20)
        RunFrames(1, frame);
    EXPECT_THAT(heard, ElementsAre("Pop"));
    EXPECT_EQ(effect->Position(), Vector2(1, 0));
    EXPECT_EQ(landings, 0);
    // The clip lasts a quarter of a second.
    const int landing = FramesToLand();
    // A quarter of a second is 8 frames; the margin allows for the frames on which the clip starts
    // and its end is noticed.
    EXPECT_GE(landing, 7);
    EXPECT_LE(landing, 10);
}

TEST_F(Flights, AWayOfNoLengthOrASpeedOfNoneLandsAtTheFirstAdvance) {
    for (const auto& [body, destination] :
         {std::pair{"Still", Vector2(4, 0)}, std::pair{"Straight", Vector2()}}) {
        const int before = landings;
        const auto effect = Fly(body, {}, destination);
        // No frame has run since the emission, so both flights landed inside Emit().
        EXPECT_EQ(landings, before + 1) << body;
        EXPECT_EQ(effect->Position(), destination) << body;
    }
    // Without a record it goes to the origin, and nobody is told.
    const auto effect = Effect::Emit(*space, "Straight", {2, 0}, {});
    RunFrames(40, frame);
    EXPECT_FALSE(effect->IsAlive());
    EXPECT_EQ(effect->Position(), Vector2());
    // A body without the info does not fly.
    const auto plain = Fly("Plain", {1, 1}, {4, 0});
    EXPECT_EQ(FramesToLand(4), -1);
    EXPECT_EQ(plain->Position(), Vector2(1, 1));
}

TEST_F(Flights, AStoppedClockHoldsAFlightUnlessItGoesByRealTimeToo) {
    space->SetTimeScale(0);
    // A flight's first move uses the clock's last frame, so one stopped frame has to pass before
    // the emission, or the held flight would already have moved.
    RunFrames(1, frame);
    const auto held = Fly("Straight", {}, {4, 0});
    TransitionEffectLogicProvider::Callback realTime;
    realTime.atLeastRealTime = true;
    const auto going = Fly("Straight", {}, {4, 0}, realTime);
    RunFrames(15, frame);
    EXPECT_EQ(held->Position(), Vector2());
    EXPECT_NEAR(going->Position().x, 1, 1e-4f);
    // A faster clock counts as it is.
    space->SetTimeScale(2);
    // At double scale a frame covers 1/8, so both flights gain 1 unit; real time is not added on
    // top.
    RunFrames(8, frame);
    EXPECT_NEAR(held->Position().x, 1, 1e-4f);
    EXPECT_NEAR(going->Position().x, 2, 1e-4f);
}

TEST_F(Flights, AFlightThatHoldsThePagesLetsThemGoHoweverItEnds) {
    TransitionEffectLogicProvider::Callback holding;
    holding.holdPages = true;
    // Empty until the body is set up, which tells a callback that did not run from one that found
    // the pages free.
    std::optional<bool> heldWhileDressed;
    holding.setupBody = [&](EffectBody&) { heldWhileDressed = Page::HasActiveAnimations(); };
    Fly("Straight", {}, {1, 0}, holding);
    EXPECT_EQ(heldWhileDressed, true);
    EXPECT_NE(FramesToLand(), -1);
    RunFrames(2, frame);
    EXPECT_FALSE(Page::HasActiveAnimations());

    // Its space goes before it lands.
    Fly("Straight", {}, {4, 0}, holding);
    RunFrames(2, frame);
    EXPECT_TRUE(Page::HasActiveAnimations());
    space->Destroy();
    RunFrames(2, frame);
    EXPECT_FALSE(Page::HasActiveAnimations());
    // Still the first flight's landing: one cut off with its space lets the pages go without
    // reporting completion.
    EXPECT_EQ(landings, 1);
}

} // namespace
} // namespace KMatchThree::PresentationTesting
