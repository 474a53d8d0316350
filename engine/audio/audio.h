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

} // namespace Kovalt::inline Engine::Audio
