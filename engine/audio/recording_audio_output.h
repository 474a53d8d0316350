#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"

#include <string>
#include <vector>

namespace Kovalt::inline Engine {

// Makes no sound, and notes for a test what would have been heard.
class RecordingAudioOutput final : public AudioOutput {
public:
    void PlayEffect(const std::shared_ptr<const AudioClip>& clip) override {
        effects.push_back(clip->name);
    }
    void SetTrack(const std::shared_ptr<const AudioClip>& clip) override {
        tracks.push_back(clip ? clip->name : "");
    }
    void SetEffectVolume(float volume) override { effectVolume = volume; }
    void SetTrackVolume(float volume) override { trackVolume = volume; }

    // The names of all that were started, in order. Among the tracks an empty name is a stop.
    std::vector<std::string> effects;
    std::vector<std::string> tracks;
    float effectVolume = 1;
    float trackVolume = 1;
};

} // namespace Kovalt::inline Engine
