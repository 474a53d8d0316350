#pragma once

#include <string>
#include <string_view>

// Plays the packaged sounds by name: effects that overlap, and one looping track. A sound that is
// missing or broken is reported once and is silence. Main thread only.
namespace Kovalt::inline Engine::Audio {

void PlayEffect(std::string_view name);

// Replaces the track, unless it is the one that is playing: that one plays on.
void PlayTrack(std::string_view name);
void StopTrack();
// Empty when there is none.
std::string CurrentTrack();

// Clamps to 0..1. Unlike std::clamp, it takes NaN for 0.
float ToVolume(float value);

// Kept within 0..1, and 1 at first. A change also applies to what is already playing.
float EffectVolume();
void SetEffectVolume(float volume);
float TrackVolume();
void SetTrackVolume(float volume);

// The listener's volume, 1 at first. It scales every sound on top of the volumes above, the track
// too, unless the track's source passes it by.
float MasterVolume();
void SetMasterVolume(float volume);
// The volume of the source that plays the track, 1 at first, and whether it ignores the master
// volume: a music player that keeps its level while the other sounds are turned down.
float TrackSourceVolume();
void SetTrackSourceVolume(float volume);
bool TrackIgnoresMaster();
void SetTrackIgnoresMaster(bool ignores);

} // namespace Kovalt::inline Engine::Audio
