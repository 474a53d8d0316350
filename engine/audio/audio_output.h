#pragma once

#include <memory>

namespace Kovalt::inline Engine {

struct AudioClip;

// The platform's loudspeakers: any number of effects over one looping track. Game code goes
// through Audio.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    virtual void PlayEffect(const std::shared_ptr<const AudioClip>& clip) = 0;
    // Loops the clip from its start in place of the last one. Null only stops that.
    virtual void SetTrack(const std::shared_ptr<const AudioClip>& clip) = 0;
    // In 0..1, and 1 at first. They also apply to what is already playing.
    virtual void SetEffectVolume(float volume) = 0;
    virtual void SetTrackVolume(float volume) = 0;
};

} // namespace Kovalt::inline Engine
