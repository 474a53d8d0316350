/*
 * Loads a menu of widgets with the shipped sprites, touches it at fixed points and steps through
 * frames to check buttons, fader, slider and music player. The widgets share the preferences and
 * the audio volumes, so the tests compare these with what the widgets show. Open writes the
 * preferences before the launch, since the widgets take their starting state from them. Drawing is
 * off except in the last fixture, which compares pixels.
 */
#include "engine/app/frame_time.h"
#include "engine/audio/audio.h"
#include "engine/drawing/sprite.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image_view.h"
#include "engine/ui/slider.h"
#include "framework/animation/content_animator.h"
#include "framework/widgets/animated_button.h"
#include "framework/widgets/background_music.h"
#include "framework/widgets/fader.h"
#include "framework/widgets/sound_button.h"
#include "tests/support/framework_test.h"
#include "tests/support/pictures.h"

#include <gmock/gmock.h>

#include <fstream>
#include <optional>
#include <sstream>

namespace Kovalt {
namespace {

using testing::ElementsAre;

constexpr float frame = 1.f / 60;

std::string WidgetsScene() {
    std::ifstream file(JAMJAR_WIDGETS_SCENE);
    std::stringstream text;
    // A file that cannot be opened yields an empty text here, not an error.
    text << file.rdbuf();
    return text.str();
}

// The menu of every widget on the shipped sprites. A design pixel is half a screen pixel, and the
// canvas's middle lies at (270, 480).
class WidgetsTest : public FrameworkTest {
protected:
    // Screen points, at half the design scale: the play button is 130 pixels from the middle of
    // the canvas, which is 260 in the design.
    static constexpr Vector2 play{270, 350};
    static constexpr Vector2 close{270, 610};
    static constexpr Vector2 soundButton{270, 70};

    explicit WidgetsTest(bool draw = false)
        : FrameworkTest({.draw = draw, .packagedFolder = ShippedPackage()}) {}

    // The preferences as an earlier run has left them; absent ones are not written.
    void Open(std::optional<int> musicOn = {}, std::optional<int> soundOn = {}) {
        if (musicOn)
            Prefs().SetInt("music_on", *musicOn);
        if (soundOn)
            Prefs().SetInt("sound_on", *soundOn);
        Launch(WidgetsScene());
        RunFrames(1, frame);
    }

    // The touch and its release get a frame each, so that the widgets see them one after the
    // other. What a tap sets off may take longer, so callers run more frames before they look.
    void Tap(Vector2 point) {
        platform->TouchDown(point);
        RunFrames(1, frame);
        platform->TouchUp(point);
        RunFrames(1, frame);
    }

    static Preferences& Prefs() { return Platform::Current().Prefs(); }
    static CanvasGroup& Panel() { return ComponentAt<CanvasGroup>("Menu/Panel"); }
    static std::string SoundIcon() {
        return ComponentAt<ImageView>("SoundButton/Button/Icon").CurrentSprite()->name;
    }

    RecordingAudioOutput& heard = platform->Speakers();
};

TEST_F(WidgetsTest, AFirstStartSwitchesBothOnAndTheMusicPlaysAboveTheMasterVolume) {
    Open();
    EXPECT_EQ(Prefs().GetInt("music_on"), 1);
    EXPECT_EQ(Prefs().GetInt("sound_on"), 1);
    EXPECT_THAT(heard.tracks, ElementsAre("MapMusic"));
    EXPECT_EQ(BackgroundMusic::Instance(), &ComponentAt<BackgroundMusic>("Music"));
    EXPECT_TRUE(Audio::TrackIgnoresMaster());
    EXPECT_EQ(SoundIcon(), "IconCheck");
}

TEST_F(WidgetsTest, ThePlayerTakesItsVolumesFromThePreferencesAndFadesOnlyWithTheMusicOn) {
    struct Case {
        int musicOn, soundOn;
        float fadedIn;
    };
    // The two switches are opposed in both cases, so a player that mixed up its volumes would
    // fail.
    for (const Case& test : {Case{0, 1, 0}, Case{1, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "music " << test.musicOn << ", sound " << test.soundOn);
        Open(test.musicOn, test.soundOn);
        EXPECT_EQ(Audio::TrackSourceVolume(), static_cast<float>(test.musicOn));
        EXPECT_EQ(Audio::MasterVolume(), static_cast<float>(test.soundOn));
        // The master volume passes the music by, and silences the effects.
        EXPECT_EQ(heard.trackVolume, static_cast<float>(test.musicOn));
        EXPECT_EQ(heard.effectVolume, static_cast<float>(test.soundOn));

        auto& music = ComponentAt<BackgroundMusic>("Music");
        // The fade starts from silence even though the volume is already 1: after 30 frames, half
        // a second, it is about 0.5. 70 frames are more than the whole fade needs, so the end
        // value must be exact. With the music off, the volume stays at 0 throughout.
        music.FadeIn();
        RunFrames(30, frame);
        if (test.musicOn == 1)
            EXPECT_NEAR(Audio::TrackSourceVolume(), 0.5f, 0.05f);
        RunFrames(40, frame);
        EXPECT_EQ(Audio::TrackSourceVolume(), test.fadedIn);
        music.FadeOut();
        RunFrames(70, frame);
        EXPECT_EQ(Audio::TrackSourceVolume(), 0);
        EXPECT_EQ(Audio::MasterVolume(), static_cast<float>(test.soundOn));
        Restart();
    }
}

TEST_F(WidgetsTest, ASecondPlayerDestroysItselfAndTheFirstOutlivesTheLoad) {
    Open(1, 1);
    auto& first = ComponentAt<BackgroundMusic>("Music");
    // A value that no preference would give. If the second player applied its settings before
    // destroying itself, the volume would jump back to 1.
    Audio::SetTrackSourceVolume(0.25f);

    Scene::Instance().Load("Test", Scene::LoadMode::Replace);
    RunFrames(1, frame);
    EXPECT_EQ(Scene::Instance().GetComponents<BackgroundMusic>().size(), 1);
    EXPECT_FALSE(first.IsDestroyed());
    EXPECT_EQ(BackgroundMusic::Instance(), &first);
    EXPECT_THAT(heard.tracks, ElementsAre("MapMusic"));
    EXPECT_EQ(Audio::TrackSourceVolume(), 0.25f);
    // The rest of the first load has gone, and the new menu works.
    EXPECT_EQ(Scene::Instance().GetComponents<Fader>().size(), 1);
    Tap(play);
    RunFrames(40, frame);
    EXPECT_EQ(Panel().alpha, 1);

    // Without it, the track plays as the engine had it.
    first.Object().Destroy();
    // Checked after a frame has passed: the volume returns to 1, and the track stops with its
    // player.
    RunFrames(1, frame);
    EXPECT_EQ(BackgroundMusic::Instance(), nullptr);
    EXPECT_FALSE(Audio::TrackIgnoresMaster());
    EXPECT_EQ(Audio::TrackSourceVolume(), 1);
    EXPECT_EQ(Audio::CurrentTrack(), "");
}

TEST_F(WidgetsTest, TwoQuickPressesClickTwiceEachATenthOfASecondAfterItsPress) {
    Open();
    auto& button = ComponentAt<AnimatedButton>("Menu/Play");
    std::vector<double> clicks;
    const Subscription watch =
        button.onClick.AddListener([&clicks] { clicks.push_back(FrameTime::Now()); });

    std::vector<double> presses;
    // A round takes three frames, or 0.05 seconds, so the second press falls into the delay of the
    // first. It must neither replace the waiting click nor be swallowed by it.
    for (int press = 0; press < 2; ++press) {
        platform->TouchDown(play);
        RunFrames(1, frame);
        presses.push_back(FrameTime::Now());
        EXPECT_TRUE(ComponentAt<ContentAnimator>("Menu/Play").IsPlaying("Pressed"));
        platform->TouchUp(play);
        RunFrames(2, frame);
    }
    // The test would prove nothing if the presses were further apart than the delay, so it stops
    // here in that case.
    ASSERT_LT(presses[1] - presses[0], AnimatedButton::clickDelay);
    EXPECT_TRUE(clicks.empty() || clicks[0] >= presses[0] + AnimatedButton::clickDelay);
    RunFrames(10, frame);
    ASSERT_EQ(clicks.size(), 2);
    for (int press = 0; press < 2; ++press) {
        // The small tolerance covers rounding in the summed frame times. A click waits for the
        // first frame after its delay, so it may be late by less than one frame.
        EXPECT_GE(clicks[press] - presses[press], AnimatedButton::clickDelay - 1e-6);
        EXPECT_LT(clicks[press] - presses[press], AnimatedButton::clickDelay + frame);
    }

    // Neither a button that is not interactable nor one that is switched off reports a press.
    button.interactable = false;
    Tap(play);
    button.interactable = true;
    // The button is interactable again, so being switched off must be enough to stop a press, even
    // one made directly in code.
    button.SetEnabled(false);
    button.Press();
    RunFrames(10, frame);
    EXPECT_EQ(clicks.size(), 2);
}

TEST_F(WidgetsTest, TheFaderEndsAtItsTargetAndTakesPointersOnlyOnceItIsIn) {
    Open();
    Tap(play);
    // Ten frames leave the fade under way. The panel is partly visible but must not take input
    // yet.
    RunFrames(10, frame);
    EXPECT_GT(Panel().alpha, 0);
    EXPECT_LT(Panel().alpha, 1);
    EXPECT_FALSE(Panel().interactable);
    RunFrames(30, frame);
    EXPECT_EQ(Panel().alpha, 1);
    EXPECT_TRUE(Panel().interactable);
    EXPECT_TRUE(Panel().blocksPointers);

    Tap(close);
    RunFrames(40, frame);
    EXPECT_EQ(Panel().alpha, 0);
    EXPECT_FALSE(Panel().interactable);
    EXPECT_FALSE(Panel().blocksPointers);

    // From anywhere between, over any duration, the last frame lands on the target itself.
    auto& fader = ComponentAt<Fader>("Menu/Panel");
    // Divides none of the durations evenly, so the last step overshoots. For 0.7 seconds that
    // means 56 + 2 = 58 frames, or about 0.713 seconds. Without a clamp the alpha would miss 1 or
    // 0, and the exact comparisons would fail. A duration of 0 gets two frames and must not upset
    // the division.
    constexpr float odd = 0.0123f;
    for (const float duration : {0.7f, 0.33f, 0.f}) {
        SCOPED_TRACE(duration);
        const int frames = static_cast<int>(duration / odd) + 2;
        fader.duration = duration;
        Panel().alpha = 0.3f;
        fader.FadeIn();
        RunFrames(frames, odd);
        EXPECT_EQ(Panel().alpha, 1);
        EXPECT_TRUE(Panel().interactable);
        Panel().alpha = 0.7f;
        fader.FadeOut();
        RunFrames(frames, odd);
        EXPECT_EQ(Panel().alpha, 0);
        EXPECT_FALSE(Panel().blocksPointers);
    }
}

TEST_F(WidgetsTest, TheSoundButtonSwitchesTheMasterVolumeAndKeepsItsChoice) {
    // Music on and sound off, so the button and the slider both have to start from the stored 0.
    Open(1, 0);
    EXPECT_EQ(SoundIcon(), "IconClose");
    EXPECT_EQ(ComponentAt<Slider>("Menu/Volume").Value(), 0);
    Tap(soundButton);
    RunFrames(10, frame);
    EXPECT_EQ(Audio::MasterVolume(), 1);
    EXPECT_EQ(Prefs().GetInt("sound_on"), 1);
    EXPECT_EQ(SoundIcon(), "IconCheck");
    Tap(soundButton);
    RunFrames(10, frame);
    EXPECT_EQ(Audio::MasterVolume(), 0);
    EXPECT_EQ(Prefs().GetInt("sound_on"), 0);
    EXPECT_EQ(SoundIcon(), "IconClose");
    // The music player alone is not muted.
    EXPECT_EQ(heard.trackVolume, 1);
}

TEST_F(WidgetsTest, TheSliderSetsTheMasterVolumeAndStoresItsWholePart) {
    Open();
    auto& slider = ComponentAt<Slider>("Menu/Volume");
    EXPECT_EQ(slider.Value(), 1);

    // Dragged to the far left: everything is off, and the button shows it.
    platform->TouchDown({420, 180});
    RunFrames(1, frame);
    // One frame for each step of 40 pixels, from 400 down to 80, so the slider follows a drag and
    // not a jump. The release comes at 60.
    for (float x = 400; x >= 60; x -= 40) {
        platform->TouchMove({x, 180});
        RunFrames(1, frame);
    }
    platform->TouchUp({60, 180});
    RunFrames(1, frame);
    EXPECT_EQ(slider.Value(), 0);
    EXPECT_EQ(Audio::MasterVolume(), 0);
    EXPECT_EQ(Prefs().GetInt("sound_on"), 0);
    EXPECT_EQ(SoundIcon(), "IconClose");
    EXPECT_FALSE(ComponentAt<SoundButton>("SoundButton/Button").IsOn());

    // Every value the slider passes on the way keeps the button right.
    struct Case {
        float value;
        int stored;
        const char* icon;
    };
    // 0.99 is reached once from below and once from above 1, and must store 0 both times: the
    // preference is 1 at full volume alone. The master volume still gets the exact value.
    for (const auto& [value, stored, icon] :
         {Case{0.99f, 0, "IconClose"}, Case{1, 1, "IconCheck"}, Case{0.99f, 0, "IconClose"},
          Case{0.5f, 0, "IconClose"}}) {
        SCOPED_TRACE(value);
        slider.SetValue(value);
        EXPECT_EQ(Audio::MasterVolume(), value);
        EXPECT_EQ(Prefs().GetInt("sound_on"), stored);
        EXPECT_EQ(SoundIcon(), icon);
    }

    // Without a sound button the slider changes the sound and the preference only.
    ObjectAt("SoundButton").Destroy();
    RunFrames(1, frame);
    slider.SetValue(1);
    EXPECT_EQ(Audio::MasterVolume(), 1);
    EXPECT_EQ(Prefs().GetInt("sound_on"), 1);
}

class WidgetsPictureTest : public WidgetsTest {
protected:
    // Turns drawing on, which Capture needs to have a picture to read.
    WidgetsPictureTest() : WidgetsTest(true) {}
};

TEST_F(WidgetsPictureTest, ThePanelIsSeenOnceItHasFadedIn) {
    // Pictures count their rows from the top: this is the panel's upper half.
    constexpr int x = 270, y = 230;
    Open();
    const Color32 before = platform->Capture().At(x, y);
    Tap(play);
    RunFrames(40, frame);
    const Image shown = platform->Capture();
    KeepPicture(shown, "widgets");
    // Compares the point with its own earlier colour, so the test does not depend on which colour
    // the panel has. After closing, the same point must match exactly, which shows that no trace
    // of the panel is left there.
    EXPECT_NE(shown.At(x, y), before);
    Tap(close);
    RunFrames(40, frame);
    EXPECT_EQ(platform->Capture().At(x, y), before);
}

} // namespace
} // namespace Kovalt
