/*
 * Tests playback and volumes through the static Audio calls, with an output that records what
 * would be heard instead of playing it. The recorded lists and volumes show what reached the
 * speakers, while the getters of Audio show what the player has set. The two are compared because
 * master and source volumes may change the first but not the second.
 */
#include "engine/audio/audio.h"
#include "tests/support/engine_test.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Kovalt {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class AudioTest : public EngineTest {
protected:
    AudioTest() {
        // The content `OggS` is enough for a file to be taken as a sound here, while `garbage` is
        // not, which the last test relies on.
        for (const std::string name : {"Pop", "Map", "Level"})
            AddFile("Sounds/" + name + ".ogg", "OggS");
        AddFile("Sounds/Broken.ogg", "garbage");
        Start();
    }

    RecordingAudioOutput& heard = platform->Speakers();
};

TEST_F(AudioTest, ATrackReplacesAnotherButNeverRestartsItself) {
    Audio::PlayTrack("Map");
    Audio::PlayEffect("Pop");
    Audio::PlayEffect("Pop");
    Audio::PlayTrack("Map");
    Audio::PlayTrack("Level");
    EXPECT_EQ(Audio::CurrentTrack(), "Level");
    Audio::StopTrack();
    EXPECT_EQ(Audio::CurrentTrack(), "");
    Audio::PlayTrack("Level");

    // Asking for the playing track again leaves no entry, and stopping is recorded as an empty
    // name. After the stop, the same name starts anew. Effects have no such rule, so both pops are
    // heard.
    EXPECT_THAT(heard.tracks, ElementsAre("Map", "Level", "", "Level"));
    EXPECT_THAT(heard.effects, ElementsAre("Pop", "Pop"));
}

TEST_F(AudioTest, TheVolumesAreSeparateAndKeptInRange) {
    const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {-1, 0}, {7, 1}, {NAN, 0}};
    for (const auto& [given, kept] : cases) {
        // The track volume is set apart from the tested value first, to show that changing the
        // effect volume leaves it alone.
        Audio::SetTrackVolume(0.5f);
        Audio::SetEffectVolume(given);
        EXPECT_EQ(Audio::TrackVolume(), 0.5f);
        Audio::SetTrackVolume(given);
        EXPECT_THAT((std::array{Audio::EffectVolume(), heard.effectVolume, Audio::TrackVolume(),
                                heard.trackVolume}),
                    testing::Each(kept));
    }
}

TEST_F(AudioTest, TheMasterVolumeScalesEverySoundUnlessTheTracksSourcePassesItBy) {
    Audio::SetEffectVolume(0.5f);
    Audio::SetTrackVolume(0.5f);
    Audio::SetTrackSourceVolume(0.5f);
    Audio::SetMasterVolume(0.5f);
    // Effects get 0.5 * 0.5 = 0.25; a track is also scaled by its source, which gives 0.125.
    EXPECT_EQ(heard.effectVolume, 0.25f);
    EXPECT_EQ(heard.trackVolume, 0.125f);
    // The player's own volumes read as they were set.
    EXPECT_EQ(Audio::EffectVolume(), 0.5f);
    EXPECT_EQ(Audio::TrackVolume(), 0.5f);

    Audio::SetTrackIgnoresMaster(true);
    // Without the master, the track's own volume and its source's remain: 0.5 * 0.5 = 0.25. That
    // is why silencing the master below does not change it.
    EXPECT_EQ(heard.trackVolume, 0.25f);
    Audio::SetMasterVolume(0);
    EXPECT_EQ(heard.effectVolume, 0);
    EXPECT_EQ(heard.trackVolume, 0.25f);
    Audio::SetTrackIgnoresMaster(false);
    EXPECT_EQ(heard.trackVolume, 0);
    Audio::SetMasterVolume(7);
    EXPECT_EQ(Audio::MasterVolume(), 1);
    EXPECT_EQ(heard.effectVolume, 0.5f);
}

TEST_F(AudioTest, AMissingOrBrokenSoundIsSilenceAndOneError) {
    Audio::PlayTrack("Map");
    // Each name is asked for three times, as an effect and as a track, but may be reported once.
    // The last would lead to an existing file if it were followed as a path, yet it has to count
    // as unknown.
    for (const char* name : {"Broken", "Unknown", "../Sounds/Pop"}) {
        Audio::PlayEffect(name);
        Audio::PlayEffect(name);
        Audio::PlayTrack(name);
    }

    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("Sounds/Broken.ogg: "), HasSubstr("'Unknown'"),
                                          HasSubstr("'../Sounds/Pop'")));
    EXPECT_THAT(heard.effects, ElementsAre());
    // A track that cannot be played still ends the one before it. The later failures add nothing,
    // since silence is already there.
    EXPECT_THAT(heard.tracks, ElementsAre("Map", ""));
}

} // namespace
} // namespace Kovalt
