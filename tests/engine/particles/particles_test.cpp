/*
 * Runs particle systems and trails on chosen frame lengths and compares their counts, life and
 * bounds with numbers worked out by hand. Emitter and Trail build an object from text and return
 * its component; RunFor and MoveRight then pass time in steps of .125 seconds. Bounds serve as the
 * measuring tool: with one particle they give its place and size, with size 0 the spread of the
 * centres. A second fixture draws a small picture to check colours as well.
 */
#include "engine/app/application.h"
#include "engine/app/frame_time.h"
#include "engine/assets/asset_library.h"
#include "engine/drawing/camera.h"
#include "engine/drawing/draw_list.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/trail_renderer.h"
#include "engine/scene/object_template.h"
#include "tests/support/engine_test.h"
#include "tests/support/pictures.h"

namespace Kovalt {
namespace {

void ExpectNear(const Rect& actual, const Rect& expected, float tolerance = .002f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

class ParticlesTest : public EngineTest {
protected:
    // The sprite Bar is white, and half as wide as it is high.
    explicit ParticlesTest(const HeadlessOptions& options = {}) : EngineTest(options) {
        // Emitter texts name this sprite, so it must be declared before they load. At size 2 it is
        // 1 wide and 2 high.
        AssetLibrary::Instance().DeclareFile<Sprite>("Bar", [] {
            auto sprite = std::make_shared<Sprite>();
            sprite->texture = Texture::FromImage(Image(2, 4, Color::white));
            sprite->rect = {0, 0, 2, 4};
            return sprite;
        });
        Start("Eye: {Camera: }");
    }

    static SceneObject& Make(const std::string& yaml) {
        return ObjectTemplate::Load(DataNode::Parse(yaml, "test.yaml"))->Root().Clone();
    }

    static ParticleSystem& Emitter(const std::string& fields, const std::string& own = {}) {
        return *Make(own + "\nParticleSystem: {sprites: [Bar], " + fields + "}")
                    .GetComponent<ParticleSystem>();
    }

    static TrailRenderer& Trail(const std::string& fields) {
        return *Make("TrailRenderer: {" + fields + "}").GetComponent<TrailRenderer>();
    }

    // Steps of an eighth of a second add up without rounding.
    void RunFor(float seconds) { RunFrames(static_cast<int>(seconds * 8), .125f); }

    // Moves the object by one unit in each step.
    void MoveRight(SceneObject& object, int steps) {
        for (int step = 0; step < steps; ++step) {
            object.SetPosition(object.Position() + Vector3(1, 0, 0));
            RunFor(.125f);
        }
    }
};

TEST_F(ParticlesTest, ThePlanGivesTheSameCountsAtAnyFrameRate) {
    struct Case {
        std::string fields;
        std::size_t countAfterTwoSeconds;
        bool isPlaying;
    };
    // The count is of whole particles alive after 2 seconds. In the fourth case rounds begin at 0,
    // .6, 1.2 and 1.8, giving 4 * 2 = 8 from bursts, and 3.25 * 2 = 6.5 gives 6 more, which needs
    // the fraction to carry over between rounds. In the fifth, only births of the last half second
    // still live: 10.2 * .5 = 5. A system stops playing once nothing is left to emit, even before
    // its duration ends.
    const Case cases[] = {
        {"life: 9, burst: {0: 3, 1.5: 4, 2.5: 5}", 7, true},
        {"life: 9, burst: 3, duration: 5", 3, false},
        {"life: 9, rate: 10.5, duration: 1", 10, false},
        {"life: 9, burst: 2, rate: 3.25, duration: 0.6, loop: true", 8 + 6, true},
        {"life: 0.5, rate: 10.2, loop: true", 5, true},
        {"life: 5, rate: 10.1, loop: true, prewarm: true", 50, true},
        {"life: 9, rate: 1000, loop: true, maxCount: 17", 17, true},
        {"life: 9, burst: 3, playOnEnable: false", 0, false},
    };
    for (const auto& [fields, count, isPlaying] : cases) {
        // Frames of 1/4 and 1/64 second both add up to exactly 2 without rounding.
        for (const int frames : {8, 128}) {
            const ParticleSystem& system = Emitter(fields);
            RunFrames(frames, 2.f / frames);
            EXPECT_EQ(system.ParticleCount(), count) << fields << " in " << frames;
            EXPECT_EQ(system.IsPlaying(), isPlaying) << fields << " in " << frames;
        }
    }
}

TEST_F(ParticlesTest, ItIsAliveFromPlayUntilItsLastParticleDies) {
    ParticleSystem& system = Emitter("burst: 2, rate: 8, loop: true, playOnEnable: false");
    EXPECT_FALSE(system.IsAlive());
    system.Play();
    EXPECT_TRUE(system.IsAlive());
    RunFor(.25f);
    system.Play();
    RunFor(.25f);
    // The second Play neither restarts nor bursts again: 2 + 8 * .5 = 6.
    EXPECT_EQ(system.ParticleCount(), 6u);

    // The youngest particle was born at this moment and lives one second, so it is the last to
    // die, after .875 + .125.
    system.emission = false;
    RunFor(.875f);
    EXPECT_TRUE(system.IsAlive());
    RunFor(.125f);
    EXPECT_FALSE(system.IsAlive());

    // Whoever waits for a system that cannot advance must not wait for ever.
    system.emission = true;
    system.Object().SetActive(false);
    system.Play();
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticlesTest, AParticleMovesAndChangesAsAuthored) {
    struct Case {
        std::string fields;
        std::string object;
        Rect afterOneSecond;
    };
    const std::string turned = "angle: 90\nscale: 10\nposition: [100, 0]";
    // Gravity pulls down in the world but scales with the object: in the turned case speed lifts
    // the centre by 30, gravity takes 20, and it ends at (100, 10). With drag 2, x is 3 * (1 -
    // e^-2) / 2 = 1.297, less half the width of 1. Stretch adds 4 * .5 to the length of 2. In the
    // last case 30 + 60 degrees lay the sprite on its side, and at half its life the size has
    // doubled.
    const Case cases[] = {
        {"direction: 0, speed: 3, gravity: 4", "", {2.5, -3, 1, 2}},
        {"direction: 0, speed: 3, gravity: 4", turned, {90, 5, 20, 10}},
        {"direction: 0, speed: 3, gravity: 4, drag: 2", "", {.797, -2.135, 1, 2}},
        {"direction: 180, radius: 5, speed: -1", "", {-4.5, -1, 1, 2}},
        {"direction: 0, speed: 4, align: true, stretch: 0.5", "", {2, -.5, 4, 1}},
        {"angle: 30, spin: 60, sizeOverLife: {0: 1, 1: 3}", "", {-2, -1, 4, 2}},
    };
    for (const auto& [fields, object, bounds] : cases) {
        SCOPED_TRACE(fields + " on " + object);
        const ParticleSystem& system = Emitter("burst: 1, life: 2, size: 2, " + fields, object);
        RunFor(1);
        ExpectNear(system.Bounds(), bounds);
    }
}

TEST_F(ParticlesTest, ParticlesFillTheirShape) {
    const ParticleSystem& box = Emitter("burst: 200, size: 0, box: [4, 2]");
    const ParticleSystem& arc = Emitter("burst: 200, size: 0, radius: 2, direction: [0, 180]");
    RunFrames();
    ExpectNear(box.Bounds(), {-2, -1, 4, 2}, .2f);
    ExpectNear(arc.Bounds(), {-2, 0, 4, 2}, .05f);
}

TEST_F(ParticlesTest, OnlyWorldSpaceParticlesAreLeftAlongTheWay) {
    for (const bool worldSpace : {false, true}) {
        ParticleSystem& system = Emitter("rate: 32, size: 0, emission: false");
        system.worldSpace = worldSpace;
        // This step passes without births, so the 8 that follow all fall within the two moves. At
        // 4 per step they are .25 apart, from .25 to 2.
        RunFor(.125f);
        system.emission = true;
        MoveRight(system.Object(), 2);
        ExpectNear(system.Bounds(), worldSpace ? Rect{.25f, 0, 1.75f, 0} : Rect{2, 0, 0, 0});
    }
}

TEST_F(ParticlesTest, SystemsDifferUnlessTheyAreGivenOneSeed) {
    const auto burst = [&](std::optional<int> seed) {
        ParticleSystem& system = Emitter("burst: 5, box: 9");
        if (seed)
            system.SetRandomSeed(*seed);
        // The burst is drawn in this frame, so a seed must be set before it.
        RunFrames();
        return system.Bounds();
    };
    EXPECT_NE(burst({}), burst({}));
    EXPECT_NE(burst(-7), burst(7));
    EXPECT_EQ(burst(-7), burst(-7));
}

TEST_F(ParticlesTest, OnlyUnscaledTimeRunsDuringAPause) {
    const ParticleSystem& scaled = Emitter("burst: 1");
    const ParticleSystem& unscaled = Emitter("burst: 1, unscaledTime: true");
    FrameTime::SetScale(0);
    RunFor(2);
    EXPECT_TRUE(scaled.IsAlive());
    EXPECT_FALSE(unscaled.IsAlive());
}

TEST_F(ParticlesTest, ATrailCoversTheWayOfItsLastSecondsAndThenRunsOut) {
    TrailRenderer& trail = Trail("time: 0.3125, width: 1, widthOverLife: 1");
    trail.Object().SetLocalScale(Vector3(2));
    MoveRight(trail.Object(), 6);
    // .3125 seconds are 2.5 steps, so the tail is at 6 - 2.5 = 3.5, and the head reaches half the
    // doubled width, 1, beyond 6.
    ExpectNear(trail.Bounds(), {3.5, -1, 3.5, 2});
    RunFor(.25f);
    ExpectNear(trail.Bounds(), {5.5, -1, 1.5, 2});
    RunFor(5);
    ExpectNear(trail.Bounds(), {6, 0, 0, 0});
    MoveRight(trail.Object(), 1);
    ExpectNear(trail.Bounds(), {6, -1, 2, 2});
}

TEST_F(ParticlesTest, AReusedBodyShowsNothingAtItsOldPlaceEvenIfPlacedLate) {
    SceneObject& body = Make(R"(
TrailRenderer: {time: 9}
ParticleSystem: {sprites: [Bar], burst: 1, rate: 80, life: 9, worldSpace: true})");
    MoveRight(body, 3);
    body.SetActive(false);
    body.SetActive(true);
    // Placing happens late in the frame, so the reactivated body is still at x 3 when the first
    // frame begins.
    const Subscription placing =
        Application::Instance().onLateUpdate.Subscribe([&] { body.SetPosition({50, 0, 0}); });
    RunFor(.25f);
    EXPECT_GT(body.GetComponent<ParticleSystem>()->ParticleCount(), 0u);
    for (const auto& renderer : body.GetComponents<Renderer>())
        EXPECT_GT(renderer->Bounds().x, 49);
}

TEST_F(ParticlesTest, AbsurdNumbersNeitherHangNorCrash) {
    DrawList list;
    for (const std::string value : {"0", "-1", "1e-30", "3e38"}) {
        // The anchor v puts the one value into every field marked *v.
        SceneObject& body = Make("TrailRenderer: {time: &v " + value + R"(, width: *v}
ParticleSystem: {sprites: [Bar, ~], loop: true, prewarm: true, burst: 2000000000, rate: *v,
  maxCount: 50, duration: *v, life: *v, size: *v, speed: *v, drag: *v, gravity: *v, radius: *v})");
        MoveRight(body, 3);
        body.SetPosition({NAN, 0, 0});
        RunFrames();
        list.Begin(glm::mat4(1));
        for (const auto& renderer : body.GetComponents<Renderer>())
            renderer->Draw(list, ComponentAt<Camera>("Eye"));
        EXPECT_LE(body.GetComponent<ParticleSystem>()->ParticleCount(), 50u);
    }
}

class DrawnParticlesTest : public ParticlesTest {
protected:
    DrawnParticlesTest() : ParticlesTest({.width = 100, .height = 100, .draw = true}) {}

    Color32 PixelAt(Vector2 place) const {
        const Vector2 point = ComponentAt<Camera>("Eye").WorldToScreen(place);
        // Screen heights count from the bottom and picture rows from the top, so height 0 is row
        // 99.
        return platform->Capture().At(point.x, 99 - point.y);
    }
};

TEST_F(DrawnParticlesTest, ColoursMultiplyAndFade) {
    Emitter("burst: 1, size: 2, color: ff0, palette: [0ff], colorOverLife: {alpha: {0: 1, 1: 0}}",
            "position: [0, 3]");
    TrailRenderer& trail = Trail("time: 0.5, width: 2, startColor: f00, endColor: 00f");
    trail.Object().SetPosition({-4, 0, 0});
    MoveRight(trail.Object(), 6);

    // After .75 of its one-second life the alpha is .25; yellow times cyan is green, and a quarter
    // of 255 is 40 hex.
    EXPECT_THAT(PixelAt({0, 3}), IsColor("004000"));
    // The trail covers 4 units, from 2 back to -2. A quarter of the way along, at 1, the colour is
    // three quarters red and the half width has shrunk from 1 to .75. At -1 it is .25, so a height
    // of .6 is clear of it.
    EXPECT_THAT(PixelAt({1, .6f}), IsColor("bf0040", 10));
    EXPECT_THAT(PixelAt({-1, 0}), IsColor("4000bf", 10));
    EXPECT_THAT(PixelAt({-1, .6f}), IsColor("000000"));
}

} // namespace
} // namespace Kovalt
