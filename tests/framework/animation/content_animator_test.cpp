/*
 * Checks that clips are played, completed, rewound and waited for as asked, frame by frame. The
 * clips move an object along x and send events to a component beside the animator, so a position
 * and the notes collected since the last frame tell where the playback stands. The fixture
 * registers its component classes and adds bodies, clips and sounds before it launches the scene
 * that refers to them. Further tests cover autoplay, a sampler that poses by a given time, and the
 * sounds that belong to clips.
 */
#include "engine/animation/animation_clip.h"
#include "engine/app/frame_time.h"
#include "engine/scene/component_class.h"
#include "framework/animation/animation_sampler.h"
#include "framework/animation/content_animator.h"
#include "framework/animation/content_sound.h"
#include "framework/bodies/asset_manager.h"
#include "framework/framework_module.h"
#include "framework/routines/coroutine_extensions.h"
#include "framework/sound/audio_settings.h"
#include "tests/support/framework_test.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace Kovalt {
namespace {

using testing::ElementsAre;

struct Witness : Component, IOnAnimateHandler {
    static void Describe(FieldTable<Witness>& table) {
        // Makes the method known by name, which is how the events in the clips call it.
        table.Method<std::string>("Note", [](Witness& self, auto& text) { self.notes += text; });
    }
    void OnAnimate() override { ++poses; }

    std::string notes;
    int poses = 0;
};

struct Chip : ContextedBehaviour, IReserved {
    void Rollout() override {}
};

// The clips move the object by 8 in a second, so a frame of `tick` moves it by 1.
class ContentAnimatorTest : public FrameworkTest {
protected:
    // An eighth has an exact binary form, so positions come out as whole numbers and can be
    // compared and printed without rounding.
    static constexpr float tick = .125f;

    ContentAnimatorTest() {
        AddComponentClass<Witness, Component>(FrameworkModule(), "Test.Witness");
        AddComponentClass<Chip, ContextedBehaviour>(FrameworkModule(), "Test.Chip");
        AddFile("bodies/Test.yaml", R"(
Chip:
  Chip: {}
  ContentAnimator: {clips: {Out: Slide, Spin: Spin}}
  ContentAnimatorAutoplay: {clip: Spin, wrap: default})");
        AddFile("Sounds/Pop.ogg", "OggS");
        AddData("Sounds", R"({items: {{type: Sound, ID: Burst, path: Pop},
            {type: Sound, ID: "external:/Burst", path: Pop}}})");
        AddFile("clips/Test.yaml", R"(
Slide:
  tracks: {.: {position.x: {0: 0, 1: 8}}}
  events: {0: {call: Note, text: a}, 0.25: {call: Note, text: b}, 1: {call: Note, text: c}}
Spin: {wrap: loop, tracks: {.: {position.x: {0: 0, 1: 8}}}})");
        Launch(R"(
Body:
  Witness: {}
  ContentAnimator:
    clips:
      Out: Slide
      Back: {clip: Slide, reverse: true}
      Spin: Spin
      Still: {tracks: {.: {position.x: 3}}}
      Chain: {events: {0.1: [{call: PlaySound, text: Out}, {call: Play, text: Out}]}}
      Missing: ~
  ContentSound: {clips: {Out: Burst, Back: Burst, Far: "external:/Burst"}}
Idler:
  active: false
  ContentAnimatorAutoplay: {clip: Spin, when: enable, timeScale: 2, timeOffset: 1.5}
  ContentAnimator: {clips: {Spin: Spin}}
Driver:
  ContentAnimator: {clips: {Drive: {tracks: {Dial: {AnimationSampler.time: {0: 0, 0.25: 1}}}}}}
  children: {Dial: {AnimationSampler: {clip: Slide, time: 0.25}}})");
        animator = ComponentAt<ContentAnimator>("Body");
        witness = ComponentAt<Witness>("Body");
    }

    static float X(std::string_view path = "Body") { return ObjectAt(path).LocalPosition().x; }

    // Each frame's position and events, up to the frame in which the clip ends.
    std::string Trace(int frames) {
        std::string trace;
        for (int frame = 0; frame < frames && animator->IsPlaying(); ++frame) {
            // Taking the notes away after each frame ties every letter to the frame that sent it.
            // `a` sits at position 0, `b` at 2 and `c` at 8.
            RunFrames(1, tick);
            trace += fmt::format("{}{} ", X(), std::exchange(witness->notes, {}));
        }
        return trace + (animator->IsPlaying() ? "..." : "end");
    }

    Handle<ContentAnimator> animator;
    Handle<Witness> witness;
    std::vector<std::string>& heard = platform->Speakers().effects;
};

TEST_F(ContentAnimatorTest, EachWrapModeMovesTheTimeAndSendsTheEventsThatItPasses) {
    using enum WrapMode;
    const struct {
        const char* clip;
        WrapMode mode;
        float speed;
        const char* trace;
    } cases[] = {
        {"Out", Default, 3, "3b 6 8c end"},
        {"Out", Once, 4, "4b 8c 8 end"},
        {"Back", Once, 3, "5 2b 0a end"},
        {"Out", Loop, 3, "3b 6 1ca 4b 7 2cab 5 ..."},
        {"Out", Loop, 4, "4b 0ca 4b 0ca 4b 0ca 4b ..."},
        {"Back", Loop, 3, "5 2b 7ac 4 1b 6ac 3 ..."},
        {"Out", Loop, -3, "5c 2b 7ac 4 1b 6ac 3 ..."},
        {"Out", PingPong, 3, "3b 6 7c 4 1b 2ab 5 ..."},
        {"Out", ClampForever, 4, "4b 8c 4 0ba 4b 8c 4 ..."},
        {"Back", PingPong, 5, "3 2bab 7 4c 1ba 6b 5c ..."},
        {"Out", Loop, 0, "0 end"},
        {"Still", Once, 1, "3 end"},
        {"Still", Loop, 1, "3 3 3 3 3 3 3 ..."},
        {"Still", PingPong, 1, "3 3 3 3 3 3 3 ..."},
        {"Out", PingPong, NAN, "0 0 0 0 0 0 0 ..."},
        {"Out", PingPong, 0x1p100f, "0 0 0 0 0 0 0 ..."},
    };
    for (const auto& [clip, mode, speed, trace] : cases) {
        animator->Play(clip, mode, speed);
        EXPECT_EQ(Trace(7), trace) << clip << " in mode " << static_cast<int>(mode);
    }
}

TEST_F(ContentAnimatorTest, ACompletedBounceRunsFromWhereItStandsToItsEnd) {
    animator->Play("Out", WrapMode::PingPong, 3);
    EXPECT_EQ(Trace(4), "3b 6 7c 4 ...");
    animator->Complete("Back");
    animator->timeScale = -1;
    // A negative time scale does not turn the clip back: it stays at 4.
    EXPECT_EQ(Trace(1), "4 ...");
    animator->timeScale = 1;
    // The bounce was on its way down from 8. Completing it sends it up again, by 3 to 7 and then
    // to the end, where it stops.
    animator->Complete("Out");
    EXPECT_EQ(Trace(9), "7 8c end");
}

TEST_F(ContentAnimatorTest, PlayingPosesInTheNextFrameAndRewindingAtOnce) {
    animator->Play("Back");
    // The first name is listed without a clip and the second is not listed; both are ignored, and
    // the wait for them is empty.
    for (const char* const unknown : {"Missing", "Nothing"}) {
        animator->Rewind(unknown);
        animator->Stop(unknown);
        EXPECT_FALSE(animator->PlayAndWait(unknown));
    }
    // Posed at once, the reversed clip would already stand at 8.
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(Trace(1), "7 ...");
    EXPECT_EQ(witness->poses, 2);

    animator->Rewind("Back");
    EXPECT_EQ(X(), 8);
    animator->RewindEnd("Back");
    EXPECT_EQ(X(), 0);
    // Rewinding has ended the playback, so no frame is run, and it has sent no events.
    EXPECT_EQ(Trace(1) + witness->notes, "end");
}

TEST_F(ContentAnimatorTest, ItRunsOnScaledUnscaledOrSpaceTime) {
    FrameTime::SetScale(.5f);
    animator->Play("Spin");
    EXPECT_EQ(Trace(2), "0.5 1 ...");
    animator->ignoreTimeScale = true;
    EXPECT_EQ(Trace(1), "2 ...");
    // A clock that nobody advances stops the clip, even though it ignores the time scale.
    const auto stoppedClock = std::make_shared<SpaceTime>();
    animator->OnChangeTime(stoppedClock);
    EXPECT_EQ(Trace(1), "2 ...");
}

TEST_F(ContentAnimatorTest, AClipThatAFinalEventStartsIsKept) {
    animator->Play("Chain");
    // The chain is over after 0.1 seconds, within the first frame of 0.125. The clip that its last
    // event starts must not be stopped together with it.
    EXPECT_EQ(Trace(3), "0 1 2b ...");
    EXPECT_THAT(heard, ElementsAre("Pop"));
}

TEST_F(ContentAnimatorTest, WaitsEndWithTheClipOrItsObject) {
    const RunningRoutine loop = Kovalt::Run(animator->PlayAndWait("Spin"));
    // Twelve steps take the loop once round and on to 4, from where the completion below finishes
    // the round.
    RunFrames(12, tick);
    animator->CompleteAndPlay("Spin");
    EXPECT_TRUE(loop.IsRunning());
    // Three more steps reach 7, then the end is held for two frames. Only after that does the wait
    // end and the clip start anew.
    EXPECT_EQ(Trace(5), "5 6 7 8 8 ...");
    EXPECT_FALSE(loop.IsRunning());
    EXPECT_EQ(Trace(2), "1 2 ...");

    const RunningRoutine hidden = Kovalt::Run(animator->CompleteAndWait("Spin"));
    // A hidden object no longer plays, so a wait that went on would never end.
    animator->SetActive(false);
    RunFrames();
    EXPECT_FALSE(hidden.IsRunning());

    animator->SetActive(true);
    const RunningRoutine destroyed = Kovalt::Run(animator->WaitPlaying());
    animator->CompleteAndPlay("Spin");
    animator->Object().Destroy();
    RunFrames(3);
    EXPECT_FALSE(destroyed.IsRunning());
}

TEST_F(ContentAnimatorTest, NoWaitFollowsABodyToItsNextOwner) {
    const Handle<Chip> chip = AssetManager::Emit<Chip>("Chip");
    ContentAnimator& player = *chip->GetAnimator();
    player.Play("Spin");
    const RunningRoutine anyClip = Kovalt::Run(player.WaitPlaying());
    const RunningRoutine thatClip = Kovalt::Run(player.CompleteAndWait("Spin"));
    // Starting another clip and queueing one more puts the waits above in a state that must not
    // outlive the body's return.
    player.Play("Out");
    player.CompleteAndPlay("Out");

    chip->Kill();
    // The rest proves something only if the very same body is handed out again.
    ASSERT_EQ(AssetManager::Emit<Chip>("Chip"), chip);
    // The same clip under the new owner would keep the old waits alive if they looked only at the
    // clip's name.
    player.Play("Spin");
    RunFrames(2);
    EXPECT_FALSE(anyClip.IsRunning());
    EXPECT_FALSE(thatClip.IsRunning());
    EXPECT_TRUE(player.IsPlaying("Spin"));
}

TEST_F(ContentAnimatorTest, AutoplayInTheDefaultModePlaysEvenALoopOnce) {
    const auto player = AssetManager::Create<ContentAnimator>("Chip");
    // Eight frames reach the end and the ninth finishes, although the clip itself is set to loop.
    RunFrames(9, tick);
    EXPECT_EQ(X("Chip"), 8);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(ContentAnimatorTest, AutoplayStartsAtItsOffsetEachTimeItIsEnabled) {
    for (int round = 0; round < 2; ++round) {
        ObjectAt("Idler").SetActive(true);
        RunFrames(3, tick);
        // The offset of 1.5 seconds is half a round, so x starts at 4. Three frames at double
        // speed add 6, and 10 wraps to 2. A second round that went on from the old place would
        // give another number.
        EXPECT_EQ(X("Idler"), 2);
        ObjectAt("Idler").SetActive(false);
    }
}

TEST_F(ContentAnimatorTest, ASamplerPosesOnAChangeAndStopsShortOfTheEnd) {
    auto& sampler = ComponentAt<AnimationSampler>("Driver/Dial");
    // The sampler already holds this time, so nothing is posed and x stays at 0.
    sampler.SetTime(.25f);
    EXPECT_EQ(X("Driver/Dial"), 0);
    sampler.SetRealTime(7);
    // A time past the end is held at 0.9999 of the clip, and 0.9999 * 8 = 7.9992.
    EXPECT_FLOAT_EQ(X("Driver/Dial"), 7.9992f);

    ComponentAt<ContentAnimator>("Driver").Play("Drive");
    RunFrames(1, tick);
    // Half of the driver's 0.25 seconds sets the sampler to 0.5, and the pose follows in the same
    // frame.
    EXPECT_EQ(X("Driver/Dial"), 4);
}

TEST_F(ContentAnimatorTest, ASoundIsHeardOncePerMomentAndNeverWhileMuted) {
    // The first three names lead to sounds that share one file, and together they are heard once.
    // `Spin` has no sound but starts its clip, which the empty name does not stop.
    for (const char* const name : {"Out", "Back", "Far", "Spin", ""})
        PlayClip(witness, name);
    EXPECT_TRUE(animator->IsPlaying("Spin"));
    EXPECT_FALSE(ContentSound::GetAccessFor("external:/Burst"));
    RunFrames(1, .02f);
    // After 0.02 seconds the sound is still held back; after 0.04 it is allowed again.
    PlayClip(witness, "Out");
    EXPECT_EQ(heard.size(), 1u);
    RunFrames(1, .02f);
    PlayClip(witness, "Out");
    EXPECT_EQ(heard.size(), 2u);

    // Waits long enough for the sound to be allowed, so that only the volume can silence it.
    RunFrames(1, tick);
    GameSettings::Instance().GetModule<AudioSettings>()->SetSoundVolume(0);
    PlayClip(witness, "Out");
    EXPECT_EQ(heard.size(), 2u);
}

} // namespace
} // namespace Kovalt
