#pragma once

// The live volumes. A change applies at once, also to what is playing, and is not saved: the
// player's choices go through AudioSettings and MusicController.
namespace Kovalt::inline Sounds::SoundController {

// From 0 to 1.
float SoundVolume();
void SetSoundVolume(float volume);
float MusicVolume();
void SetMusicVolume(float volume);

// Scales the music's volume, so that a page can make it stand back.
float MusicVolumeFactor();
void SetMusicVolumeFactor(float factor);

// Music that is switched off runs on in silence.
void SetMusicEnabled(bool enabled);

} // namespace Kovalt::inline Sounds::SoundController
