#include "engine/scene/scene_object.h"
#include "framework/animation/content_animator.h"
#include "framework/shapes/k_line_2d.h"
#include "framework/spaces/space.h"
#include "framework/spaces/space_physical_item.h"
#include "game/presentation/effect.h"
#include "game/presentation/effect_target_providers.h"
#include "game/presentation/feed_line_effect.h"
#include "game/presentation/node_effect.h"
#include "game/presentation/node_effect_interpolators.h"
#include "presentation_test.h"

namespace KMatchThree::PresentationTesting {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr float frame = 1.f / 32;

constexpr auto bodies = R"(
Node: {EffectBody: {}, NodeEffectTag: {}}
Ending:
  EffectBody: {}
  NodeEffectTag: {}
  ContentAnimator: {clips: {Destroying: Pop}}
  ContentSound: {clips: {Destroying: Pop}}
Trailing:
  EffectBody: {}
  NodeEffectTag: {}
  children:
    Short: {TrailRenderer: {time: 0.5}}
    Long: {TrailRenderer: {time: 1}}
Feed:
  EffectBody: {}
  FeedLineEffectTag: {}
  ContentAnimator: {clips: {Destroying: Pop}}
  children:
    Line: {active: false, KLine2D: {}})";

struct Sky : Space {
    Routine Complete() override { return {}; }
};

// Something of the space that a node can chase.
struct Mark : SpacePhysicalItem {};

// One enabled space and node bodies of every kind.
class Nodes : public PresentationTest {
protected:
    Nodes() {
        GameModule().AddClass<Sky, Space>("Test.Sky");
        AddFile("clips/nodes.yaml", "Pop: {tracks: {.: {position.z: {0: 0, 0.25: 1}}}}");
        AddFile("bodies/nodes.yaml", bodies);
        AddFile("Sounds/Pop.ogg", "OggS");
        AddData("Sounds", "{items: {{type: Sound, ID: Pop, path: Pop}}}");
        Launch();
        space = Space::Create<Sky>();
        space->SetEnabled(true);
        // The frame time takes the length of the test's frames.
        RunFrames(1, frame);
    }

    // The records of a flight to the target that count its arrivals and completions, with the
    // motion when there is one.
    EffectCallbacks Records(const std::shared_ptr<EffectTargetProvider>& target,
                            const std::shared_ptr<NodeEffectInterpolator>& motion = nullptr) {
        target->onReachTarget = [this] { ++arrivals; };
        EffectCallbacks records =
            MakeEffectCallbacks(CompleteCallback([this] { ++completions; }), target);
        if (motion)
            records.push_back(motion);
        return records;
    }

    std::shared_ptr<Effect> Fly(const std::string& body, Vector2 start,
                                const std::shared_ptr<EffectTargetProvider>& target,
                                const std::shared_ptr<NodeEffectInterpolator>& motion = nullptr) {
        return Effect::Emit(*space, body, start, Records(target, motion));
    }

    // Frames until the count has grown, at most `limit`; -1 when it never did.
    int FramesUntil(const int& count, int limit = 200) {
        const int before = count;
        for (int frames = 1; frames <= limit; ++frames) {
            RunFrames(1, frame);
            if (count > before)
                return frames;
        }
        return -1;
    }

    int FramesToLive(const std::shared_ptr<Effect>& effect, int limit = 200) {
        for (int frames = 1; frames <= limit; ++frames) {
            RunFrames(1, frame);
            if (!effect->IsAlive())
                return frames;
        }
        return -1;
    }

    static std::shared_ptr<NodeEffectLinearInterpolator> Linear(float speed) {
        return std::make_shared<NodeEffectLinearInterpolator>(FloatRange(speed), 0);
    }

    std::shared_ptr<Sky> space;
    int arrivals = 0;
    int completions = 0;
};

TEST_F(Nodes, ALinearFlightLandsExactlyOnItsTargetInTheStepThatWouldReachIt) {
    // 2 units a second: a sixteenth of a unit a frame, two steps in the frame of emission.
    const auto effect =
        Fly("Node", {}, std::make_shared<EffectVectorProvider>(Vector2(.3f, 0)), Linear(2));
    ASSERT_TRUE(effect);
    EXPECT_NEAR(effect->Position().x, .125f, 1e-5f);
    EXPECT_EQ(FramesUntil(arrivals), 3);
    EXPECT_EQ(effect->Position(), Vector2(.3f, 0));
    EXPECT_EQ(completions, 1);

    // A target closer than a step is reached as the node is emitted.
    Fly("Node", {1, 1}, std::make_shared<EffectVectorProvider>(Vector2(1.05f, 1)), Linear(2));
    EXPECT_EQ(arrivals, 2);

    // The speed grows by its acceleration and stops at the top of its range.
    NodeEffectLinearInterpolator growing(FloatRange(1, 2), 16);
    growing.OnFrame();
    EXPECT_FLOAT_EQ(growing.speed, 1.5f);
    growing.OnFrame();
    growing.OnFrame();
    EXPECT_FLOAT_EQ(growing.speed, 2);
}

TEST_F(Nodes, ANodeWithoutSpeedNeverMovesAndEndsWithoutArrivalWhenItsTargetGoes) {
    const auto target = std::make_shared<Mark>();
    target->SetPosition({2, 0});
    const auto effect =
        Fly("Node", {}, std::make_shared<NodeEffectItemProvider>(target, nullptr), Linear(0));
    RunFrames(30, frame);
    EXPECT_EQ(effect->Position(), Vector2());
    EXPECT_EQ(completions, 0);
    target->Kill();
    EXPECT_EQ(FramesUntil(completions), 1);
    EXPECT_EQ(arrivals, 0);
    EXPECT_EQ(effect->Position(), Vector2());
}

TEST_F(Nodes, ACurveArrivesAfterItsDurationWhateverTheDistanceAndBendsTheSameWayEverywhere) {
    struct Case {
        Vector2 target;
        float offset;
    };
    for (const Case& c : {Case{{.5f, 0}, 0}, Case{{8, 0}, 0}, Case{{4, 0}, 1}, Case{{-4, 0}, 1}}) {
        // Half a second: two sixteenths pass in the frame of emission.
        const auto motion = std::make_shared<NodeEffectCurveInterpolator>(.5f, c.offset, 90);
        const auto effect =
            Fly("Node", {}, std::make_shared<EffectVectorProvider>(c.target), motion);
        RunFrames(6, frame);
        // Half way, the bend is a quarter of the offset, upwards whichever way the node goes.
        EXPECT_NEAR(effect->Position().x, c.target.x / 2, 1e-5f) << c.target.x;
        EXPECT_NEAR(effect->Position().y, c.offset / 4, 1e-5f) << c.target.x;
        EXPECT_EQ(FramesUntil(arrivals), 8) << c.target.x;
        EXPECT_EQ(effect->Position(), c.target);
    }
}

TEST_F(Nodes, ACurveFollowsAMovingTargetToItsCurrentPlace) {
    const auto target = std::make_shared<Mark>();
    target->SetPosition({2, 0});
    const auto effect = Fly("Node", {}, std::make_shared<NodeEffectItemProvider>(target, nullptr),
                            std::make_shared<NodeEffectCurveInterpolator>(.5f, 0, 0));
    for (int frames = 0; frames < 20 && arrivals == 0; ++frames) {
        target->SetPosition(target->Position() + Vector2(0, .1f));
        RunFrames(1, frame);
    }
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(effect->Position(), target->Position());
    EXPECT_GT(target->Position().y, 1);
}

TEST_F(Nodes, AGoneTargetSkipsTheFlightOrIsReplaced) {
    std::vector<std::string>& heard = platform->Speakers().effects;
    const auto gone = std::make_shared<Mark>();
    gone->Kill();
    const auto effect =
        Fly("Ending", {1, 1}, std::make_shared<NodeEffectItemProvider>(gone, nullptr));
    EXPECT_EQ(arrivals, 0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(effect->Position(), Vector2(1, 1));
    EXPECT_TRUE(effect->GetEffectBody()->GetAnimator()->IsPlaying("Destroying"));
    EXPECT_THAT(heard, ElementsAre("Pop"));

    // A replacement is asked for and chased, by 5 units a second without a motion of its own.
    const auto next = std::make_shared<Mark>();
    next->SetPosition({1, 0});
    Fly("Node", {},
        std::make_shared<NodeEffectItemProvider>(
            gone, [next]() -> std::shared_ptr<SpacePhysicalItem> { return next; }));
    EXPECT_EQ(FramesUntil(arrivals), 5);
}

TEST_F(Nodes, AnObjectOfTheSceneIsChasedInTheWorldAndReplacedOnceDestroyed) {
    SceneObject& first = SceneObject::Create("First");
    first.SetPosition({3, 0, 5});
    SceneObject& second = SceneObject::Create("Second");
    second.SetPosition({0, 1, 0});
    int asked = 0;
    const auto target = std::make_shared<EffectTransformProvider>(Handle<SceneObject>(first),
                                                                  [&]() -> Handle<SceneObject> {
                                                                      ++asked;
                                                                      return second;
                                                                  });
    EXPECT_TRUE(target->HasTarget());
    EXPECT_EQ(target->GetPosition(), Vector2(3, 0));
    const auto effect = Fly("Node", {}, target, Linear(4));
    // Three steps of an eighth toward the first, which goes at the end of the frame, then a
    // little over one unit to the second.
    first.Destroy();
    EXPECT_EQ(FramesUntil(arrivals, 20), 10);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(effect->Position(), Vector2(0, 1));
}

TEST_F(Nodes, TheLongestTrailIsWaitedForOnTheSpaceClock) {
    const auto gone = std::make_shared<Mark>();
    gone->Kill();
    const auto bare = Fly("Node", {}, std::make_shared<NodeEffectItemProvider>(gone, nullptr));
    EXPECT_EQ(FramesToLive(bare), 1);

    const auto trailing =
        Fly("Trailing", {}, std::make_shared<NodeEffectItemProvider>(gone, nullptr));
    // A second of a clock that runs at half speed.
    space->SetTimeScale(.5f);
    const int frames = FramesToLive(trailing);
    EXPECT_GE(frames, 64);
    EXPECT_LE(frames, 67);
}

TEST_F(Nodes, TheRecordOfTheLogicProviderFliesTheNodeAloneAndFailsWithoutItsParts) {
    NodeEffectLogicProvider::Callback record;
    record.onReachTarget = [this] { ++arrivals; };
    record.onComplete = [this] { ++completions; };
    record.targetProvider = std::make_shared<EffectVectorProvider>(Vector2(1, 0));
    record.interpolator = Linear(4);
    const auto effect = Effect::Emit(*space, "Node", {}, MakeEffectCallbacks(record));
    EXPECT_EQ(FramesUntil(arrivals), 6);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(effect->Position(), Vector2(1, 0));

    record.interpolator = nullptr;
    const auto broken = Effect::Emit(*space, "Node", {}, MakeEffectCallbacks(record));
    EXPECT_EQ(FramesToLive(broken), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no motion")));
}

TEST_F(Nodes, AFeedLineGrowsToItsTargetAndStaysWhileItIsHeld) {
    const auto hold = std::make_shared<FeedLineEffect::Callback>(true);
    EffectCallbacks records =
        Records(std::make_shared<EffectVectorProvider>(Vector2(3, 1)), Linear(16));
    records.push_back(hold);
    const auto effect = Effect::Emit(*space, "Feed", {2, 1}, records);
    ASSERT_TRUE(effect);
    const Handle<KLine2D> line =
        effect->GetEffectBody()->Object().GetComponentInChildren<KLine2D>(Inactive::Include);
    // Half a unit a frame, from a line of two points at the effect.
    EXPECT_THAT(line->Points(), ElementsAre(Vector2(), Vector2(1, 0)));
    EXPECT_EQ(arrivals, 1);
    EXPECT_FLOAT_EQ(line->tileY, 1);
    EXPECT_EQ(effect->Position(), Vector2(2, 1));

    RunFrames(20, frame);
    EXPECT_TRUE(effect->IsAlive());
    EXPECT_EQ(completions, 1);
    hold->hold = false;
    // Then its end clip of a quarter of a second.
    const int frames = FramesToLive(effect);
    EXPECT_GE(frames, 8);
    EXPECT_LE(frames, 12);
}

} // namespace
} // namespace KMatchThree::PresentationTesting
