/*
 * Checks sound through a recording output that notes the clips played and the volumes set. The
 * tests launch the game, change settings modules or play catalogue items, and then read the
 * recorder. The last fixture opens the shipped package and compares its sound catalogue with its
 * clips.
 */
#include "engine/assets/asset_library.h"
#include "framework/sound/audio_settings.h"
#include "framework/sound/music_controller.h"
#include "framework/sound/sound_base.h"
#include "framework/sound/sound_controller.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Kovalt {
namespace {

using testing::ElementsAre;

class SoundTest : public FrameworkTest {
protected:
    using FrameworkTest::FrameworkTest;

    // Dereferences without a check, so call it after Launch. Fetch the module anew after a
    // Restart.
    template <class M>
    static M& Setting() {
        return *GameSettings::Instance().GetModule<M>();
    }

    RecordingAudioOutput& speakers = platform->Speakers();
};

TEST_F(SoundTest, EffectsOverlapWhileMusicReplacesTheTrackAndNeverRestartsIt) {
    for (const std::string clip : {"Pop", "Waltz", "Reel"})
        AddFile("Sounds/" + clip + ".ogg", "OggS");
    AddData("Sounds", R"({items: {{type: Sound, ID: match, path: Pop},
        {type: Music, ID: map, path: Waltz}, {type: Music, ID: level, path: Reel}}})");
    Launch();

    // The second "map" asks for the track that is already playing and adds nothing, while both
    // "match" effects are heard.
    for (const char* id : {"map", "match", "map", "match", "level"})
        SoundBase::GetStorage().GetItemByID(id)->Play();
    EXPECT_THAT(speakers.effects, ElementsAre("Pop", "Pop"));
    EXPECT_THAT(speakers.tracks, ElementsAre("Waltz", "Reel"));
}

TEST_F(SoundTest, TheMusicIsAsLoudAsItsVolumeTimesItsFactorUnlessSwitchedOff) {
    Launch();
    Setting<AudioSettings>().SetMusicVolume(.5f);
    SoundController::SetMusicVolumeFactor(.5f);
    EXPECT_EQ(speakers.trackVolume, .25f);
    // Switching off silences the track but keeps its volume, so switching on returns to 0.5 * 0.5
    // = 0.25.
    Setting<MusicController>().SetMusicEnabled(false);
    EXPECT_EQ(speakers.trackVolume, 0);
    Setting<MusicController>().SetMusicEnabled(true);
    EXPECT_EQ(speakers.trackVolume, .25f);
    EXPECT_EQ(speakers.effectVolume, 1);
}

TEST_F(SoundTest, VolumesAreClampedAndOnlyAChangeIsSaved) {
    Launch();
    auto& audio = Setting<AudioSettings>();
    // 1.5 is clamped to 1, the volume it already had, so there is nothing to save.
    audio.SetMusicVolume(1.5f);
    EXPECT_EQ(audio.MusicVolume(), 1);
    EXPECT_FALSE(GameSettings::Instance().IsDirty());

    // NAN fails every comparison, so an ordinary clamp could let it through. It must count as
    // silence.
    for (const float silent : {-.2f, NAN}) {
        audio.SetSoundVolume(silent);
        EXPECT_EQ(audio.SoundVolume(), 0);
        EXPECT_TRUE(audio.Mute());
    }
    EXPECT_TRUE(GameSettings::Instance().IsDirty());
}

TEST_F(SoundTest, ThePlayersChoicesAreLiveAfterARestart) {
    Launch();
    Setting<AudioSettings>().SetSoundVolume(.25f);
    Setting<AudioSettings>().SetMusicVolume(.5f);
    Setting<MusicController>().SetMusicEnabled(false);

    Restart();
    // The recorder outlives the restart. Resetting it proves that the values below come from the
    // second launch.
    speakers.effectVolume = speakers.trackVolume = 1;
    Launch();
    EXPECT_EQ(speakers.effectVolume, .25f);
    // Silent because music is off, though the stored volume is still 0.5.
    EXPECT_EQ(speakers.trackVolume, 0);
    EXPECT_EQ(SoundController::MusicVolume(), .5f);
}

struct ShippedSoundsTest : SoundTest {
    ShippedSoundsTest() : SoundTest({.packagedFolder = ShippedPackage()}) {}
};

TEST_F(ShippedSoundsTest, TheCatalogueNamesEveryClipAndNoOther) {
    AssetLibrary::Instance().OpenPackage();
    std::set<std::string> paths;
    for (const auto& sound : SoundBase::GetStorage()) {
        paths.insert(sound->path);
        // If two sounds shared an ID, the lookup could return just one of them and the other would
        // fail here.
        EXPECT_EQ(SoundBase::GetStorage().GetItemByID(sound->ID()), sound)
            << "Twice: " << sound->ID();
    }
    EXPECT_THAT(paths,
                testing::UnorderedElementsAreArray(AssetLibrary::Instance().Names<AudioClip>()));
}

} // namespace
} // namespace Kovalt
