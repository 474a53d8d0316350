/*
 * Tests how curves, gradients and clips are parsed from YAML and evaluated, and how a clip poses
 * the objects of a scene. Curves and gradients are tested on their own through Parse, while the
 * clip tests start a scene and read the posed fields back. Lantern is a component made for these
 * tests: it has fields for clips to drive and counts how often it is told that it was animated.
 */
#include "engine/animation/animation_clip.h"
#include "engine/animation/gradient.h"
#include "engine/engine_module.h"
#include "engine/scene/component_class.h"
#include "tests/support/engine_test.h"

#include <gmock/gmock.h>

namespace Kovalt {
namespace {

using testing::ElementsAre;

template <class T>
T Parse(const std::string& yaml) {
    return T::Read(DataNode::Parse(yaml, "test.yaml"));
}

TEST(AnimationCurve, EachKeyIsReachedByItsOwnEaseAndTheEndsHold) {
    // `ease` is the default for keys that name none, and an ease shapes the way to its own key. At
    // 2, half way from 1 to 3, InQuad gives 0.25, so 2 + 4 * 0.25 = 3. At 4, Linear gives 3
    // between 6 and 0. Hold keeps 0 until 6 is reached, so 5.99 still gives 0.
    const auto curve = Parse<AnimationCurve>("{ease: InQuad, 1: 2, 3: 6, 5 Linear: 0, 6 Hold: 9}");
    const std::pair<float, float> points[] = {{-7, 2}, {1, 2},     {2, 3}, {3, 6},
                                              {4, 3},  {5.99f, 0}, {6, 9}, {INFINITY, 9}};
    for (const auto& [time, value] : points)
        EXPECT_EQ(curve.Evaluate(time), value) << time;
    // Comparisons with NaN are false, so a search for the key around it could run astray; what
    // counts is that a usable number comes back.
    EXPECT_TRUE(std::isfinite(curve.Evaluate(NAN)));
    EXPECT_EQ(Parse<AnimationCurve>("4").Evaluate(.5f), 4);
    EXPECT_EQ(AnimationCurve::Linear(1, 3).Evaluate(.25f), 1.5f);
}

TEST(AnimationCurve, EasesRunWithoutAJumpAndOutMirrorsIn) {
    for (const std::string family : {"Quad", "Cubic", "Quart", "Quint", "Sine", "Back", "Bounce"}) {
        SCOPED_TRACE(family);
        const auto ease = [&](const std::string& way) {
            return Parse<AnimationCurve>("{0: 0, 1 " + way + family + ": 1}");
        };
        const AnimationCurve in = ease("In"), out = ease("Out"), inOut = ease("InOut");
        // An In ease starts slowly: at a quarter of the time it has to lag behind the 0.25 of a
        // straight line.
        EXPECT_LT(in.Evaluate(.25f), .2f);
        for (int step = 0; step <= 1000; ++step) {
            const float t = step / 1000.f;
            // A thousandth of the time may change the value by less than 0.006, which leaves room
            // for steep eases but not for a jump. At step 0 the earlier time lies before the first
            // key, where the value is held.
            ASSERT_NEAR(in.Evaluate(t), in.Evaluate(t - .001f), .006f) << t;
            ASSERT_NEAR(out.Evaluate(t), 1 - in.Evaluate(1 - t), 1e-5f) << t;
            // InOut is In at half size in the first half and Out at half size in the second; the
            // two lines check one half each.
            ASSERT_NEAR(inOut.Evaluate(t / 2), in.Evaluate(t) / 2, 1e-5f) << t;
            ASSERT_NEAR(inOut.Evaluate(.5f + t / 2), .5f + out.Evaluate(t) / 2, 1e-5f) << t;
        }
    }
    EXPECT_NEAR(Parse<AnimationCurve>("{0: 0, 1 OutBack: 1}").Evaluate(.58f), 1.1f, .001f);
}

TEST(Gradient, ColourAndAlphaFollowTheirOwnKeys) {
    // The fourth digit of a colour is its alpha, so going from `f00` to `00f0` is at alpha 0.5
    // half way. Under `color` that digit has no effect, and alpha comes from its own keys or stays
    // 1. An alpha from 1 at 0 to 0 at 2 gives 0.75 at 0.5. In fixed mode the first key's red holds
    // instead of blending.
    const std::pair<std::string, Color> halfWay[] = {
        {"f000", {1, 0, 0, 0}},
        {"{0: f00, 1: 00f0}", {.5, 0, .5, .5}},
        {"{alpha: {0: 1, 2: 0}}", {1, 1, 1, .75}},
        {"{color: {0: f000, 1: 00f}, alpha: 1}", {.5, 0, .5, 1}},
        {"{color: {0: f00, 1: 00f0}, mode: fixed}", {1, 0, 0, 1}},
    };
    for (const auto& [yaml, color] : halfWay)
        EXPECT_EQ(Parse<Gradient>(yaml).Evaluate(.5f), color) << yaml;
}

TEST(Gradient, KeysFromCodeMayBeUnorderedBrokenOrMissing) {
    Gradient gradient;
    // The key at NaN has to drop out and the other two be put in order: white at 0 and black at 1
    // give 0.75 at a quarter.
    gradient.SetColorKeys({{1, Color::black}, {NAN, Color(1, 0, 0)}, {0, Color::white}});
    gradient.SetAlphaKeys({});
    EXPECT_EQ(gradient.Evaluate(.25f), Color(.75f, .75f, .75f));
}

using ClipAsset = std::shared_ptr<const AnimationClip>;

struct Lantern : Component {
    static void Describe(FieldTable<Lantern>& table) {
        table.Field("tint", &Lantern::tint);
        table.Field("wicks", &Lantern::wicks);
        table.Field("answer", &Lantern::answer);
    }

    void OnAnimated() override {
        // Counted before the answer is posed, so a second notification caused by that pose would
        // show in the count.
        ++timesAnimated;
        if (answer)
            answer->Pose(Object(), 0);
    }

    Color tint = Color::white;
    int wicks = 0;
    ClipAsset answer;
    int timesAnimated = 0;
};

class ClipTest : public EngineTest {
protected:
    // Registered in the constructor, so that the name `Lantern` is known before a test starts a
    // scene or loads a clip that uses it.
    ClipTest() { AddComponentClass<Lantern, Component>(EngineModule(), "Test.Lantern"); }

    static ClipAsset Load(const std::string& yaml) {
        return AnimationClip::Load(DataNode::Parse(yaml, "clip.yaml"));
    }
};

TEST_F(ClipTest, PosesFieldsAndChannelsOfDescendantsEvenWhenInactive) {
    // At time 1 the angle is half of 400, y is 8 * 0.25 = 2 by InQuad, the scale is half way from
    // (1, 1) to (3, 5) and alpha is a quarter of the way from 1 to 0. The last key of all, at 4,
    // sets the length. The key at 1.1 lies close behind to show that time 1 takes its own 7.
    AddFile("clips/lights.yaml", R"(
Swing:
  wrap: ping pong
  tracks:
    .: {angle: {0: 0, 2: 400}, position.y: {0: 0, 2 InQuad: 8}}
    Arm/Lamp:
      scale: {0: 1, 2: [3, 5]}
      active: {0: false, 1.5: true}
      Lantern.tint.a: {0: 1, 4: 0}
      Lantern.wicks: {0: 1, 1: 7, 1.1: 20})");
    Start("Post: {active: false, position: [5, 5], children: {Arm: {children: {Lamp: {Lantern: "
          "}}}}}");
    const auto clip = AssetLibrary::Instance().Find<AnimationClip>("Swing");
    EXPECT_EQ(clip->Length(), 4);
    EXPECT_EQ(clip->Wrap(), WrapMode::PingPong);

    SceneObject& post = ObjectAt("Post");
    const Lantern& lantern = ComponentAt<Lantern>("Post/Arm/Lamp");
    clip->Pose(post, 1);
    EXPECT_NEAR(post.LocalAngle(), 200, .001f);
    // The track drives y alone, so x keeps the 5 that the scene gave it.
    EXPECT_EQ(post.LocalPosition(), Vector3(5, 2, 0));
    EXPECT_EQ(lantern.Object().LocalScale(), Vector3(2, 3, 1));
    EXPECT_FALSE(lantern.Object().IsActiveSelf());
    EXPECT_EQ(lantern.tint, Color(1, 1, 1, .75f));
    EXPECT_EQ(lantern.wicks, 7);

    // A switch takes effect at the very time of its key, not just after it.
    clip->Pose(post, 1.5f);
    EXPECT_TRUE(lantern.Object().IsActiveSelf());
}

TEST_F(ClipTest, NotifiesEachTouchedObjectOnceEvenIfThatPosesItAgain) {
    Start(R"(
Post:
  Lantern: {answer: {tracks: {.: {scale: 3}}}}
  children: {Spare: {Lantern: }})");
    // Two tracks touch Post, yet it is notified once, even though its answer poses the scale of
    // the same object meanwhile. Spare has a Lantern but is given no RectTransform, so its track
    // changes nothing and it is not notified.
    Load("tracks: {.: {angle: 5, Lantern.wicks: 2}, Spare: {RectTransform.enabled: true}}")
        ->Pose(ObjectAt("Post"), 0);
    EXPECT_EQ(ComponentAt<Lantern>("Post").timesAnimated, 1);
    EXPECT_EQ(ObjectAt("Post").LocalScale().x, 3);
    EXPECT_EQ(ComponentAt<Lantern>("Post/Spare").timesAnimated, 0);
}

TEST_F(ClipTest, TracksWithoutATargetArePassedOverAndListed) {
    Start("Post:");
    const auto clip = Load("tracks:\n  Lamp: {scale: 3}\n  .: {Lantern.wicks: 1, scale: 2}");
    clip->Pose(ObjectAt("Post"), 0);
    EXPECT_EQ(ObjectAt("Post").LocalScale().x, 2);
    EXPECT_THAT(
        clip->UnboundTracks(ObjectAt("Post")),
        ElementsAre("clip.yaml:2: 'Post' has no object at 'Lamp' for the track 'scale'",
                    "clip.yaml:3: 'Post' has no component at '.' for the track 'Lantern.wicks'"));
}

TEST_F(ClipTest, EventsComeInTheOrderOfTimeAndCountForTheLength) {
    // The later time is written first, so the order has to come from sorting. First and Second
    // share a time and keep the order in which they were written.
    const std::string events = "events: {2: Last, 0.5: [First, {call: Second, number: 3}]}";
    const auto clip = Load(events);
    std::vector<std::tuple<float, std::string, MethodArgument>> seen;
    for (const auto& [time, call] : clip->Events())
        seen.emplace_back(time, call.method, call.Argument());
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(seen, (decltype(seen){{.5f, "First", {}}, {.5f, "Second", 3.f}, {2, "Last", {}}}));
    EXPECT_EQ(clip->Length(), 2);
    EXPECT_EQ(Load("length: 3\n" + events)->Length(), 3);
}

TEST_F(ClipTest, AFaultIsReportedAtItsLineAndCostsNothingElse) {
    // Lines indented by four spaces belong to the track of `.`, the others to the clip itself.
    // Several put a key or event at 9, which would lengthen the clip if the faulty part were kept.
    const std::pair<std::string, std::string> faults[] = {
        {"    Torch.tint: fff", "There is no component class named 'Torch'"},
        {"    Lantern.hue: 1", "Lantern has no field 'hue'"},
        {"    size: 1", "An object has no field 'size'"},
        {"    position.w: 1", "The field 'position' has no channel 'w'"},
        {"    position.xy: 1", "The field 'position' has no channel 'xy'"},
        {"    scale: {0: 1, 9 Wobble: 2}", "There is no ease named 'Wobble'"},
        {"    scale: {9: 1, 8: 2}", "Keys must be in the order of time"},
        {"    scale: {ease: Hold}", "Expected at least one key"},
        {"    active: {9: maybe}", "'maybe' is neither true nor false"},
        {"events: {9: {text: Hi}}", "An event needs a 'call'"},
        {"length: -1", "A time cannot be negative"},
        {"warp: loop", "Unknown key 'warp'"},
    };
    for (const auto& [line, message] : faults) {
        // The faulty line always comes fourth, and the sound angle track before it gives the
        // length of 2. Taking the errors in each round leaves none over for the next.
        EXPECT_EQ(Load("tracks:\n  .:\n    angle: {2: 90}\n" + line)->Length(), 2) << line;
        EXPECT_THAT(TakeErrors(), ElementsAre(testing::StartsWith("clip.yaml:4: " + message)));
    }
}

} // namespace
} // namespace Kovalt
