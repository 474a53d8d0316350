#include "framework/animation/animation_sampler.h"

#include "engine/animation/animation_clip.h"
#include "engine/core/scope_exit.h"
#include "engine/math/scalar.h"
#include "engine/scene/field_table.h"

namespace Kovalt {
namespace {

// The very end of a looping clip would be its start again.
constexpr float lastTime = .9999f;

} // namespace

void AnimationSampler::Describe(FieldTable<AnimationSampler>& table) {
    table.Field("clip", &AnimationSampler::clip);
    table.Property("time", &AnimationSampler::Time, [](AnimationSampler& self, float value) {
        self.time = Confine(value, 0, 1);
        // Only another clip writes to one that is awake. A template must keep its authored pose.
        if (self.IsAwake())
            self.Refresh();
    });
    table.Method<>("Zero", &AnimationSampler::Zero);
}

void AnimationSampler::SetTime(float value) {
    const float within = Confine(value, 0, 1);
    if (std::exchange(time, within) != within)
        Refresh();
}

void AnimationSampler::SetRealTime(float seconds) {
    SetTime(Length() > 0 ? seconds / Length() : 0);
}

float AnimationSampler::Length() const {
    return clip ? clip->Length() : 0;
}

void AnimationSampler::Refresh() {
    if (!clip || std::exchange(isPosing, true))
        return;
    const ScopeExit done([this] { isPosing = false; });
    clip->Pose(Object(), std::min(time, lastTime) * Length());
}

} // namespace Kovalt
