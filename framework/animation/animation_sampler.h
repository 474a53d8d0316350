#pragma once

#include "framework/behaviours/base_behaviour.h"

namespace Kovalt::inline Engine {

class AnimationClip;

} // namespace Kovalt::inline Engine

namespace Kovalt {

// Poses its object at a chosen point of one clip, whose events it never sends.
class AnimationSampler final : public BaseBehaviour {
public:
    static void Describe(FieldTable<AnimationSampler>& table);

    // From 0 to 1. Only a change poses the object.
    float Time() const { return time; }
    void SetTime(float value);
    // The same in seconds.
    float RealTime() const { return time * Length(); }
    void SetRealTime(float seconds);
    float Length() const;

    void Zero() { SetTime(0); }
    void Refresh();

    std::shared_ptr<const AnimationClip> clip;

private:
    float time = 0;
    // The clip may key this very time.
    bool isPosing = false;
};

} // namespace Kovalt
