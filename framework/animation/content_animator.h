#pragma once

#include "base/utilities/routine.h"
#include "engine/animation/wrap_mode.h"
#include "framework/animation/clip_component.h"
#include "framework/behaviours/base_behaviour.h"
#include "framework/spaces/space_time.h"

namespace Kovalt::inline Engine {

class AnimationClip;

} // namespace Kovalt::inline Engine

namespace Kovalt {

// Plays the named clips of an object, one at a time and without blending. A name that it does not
// hold changes nothing. While it is switched off, the clip stands still.
class ContentAnimator final : public BaseBehaviour,
                              public IClipComponent,
                              public SpaceTime::ISensitiveComponent {
public:
    struct Clip {
        std::string name;
        // It is played from its end to its start.
        bool reverse = false;
        std::shared_ptr<const AnimationClip> clip;
    };
    class State;

    static void Describe(FieldTable<ContentAnimator>& table);

    // Null when there is no such entry, or its clip is missing.
    const Clip* GetClip(std::string_view name) const;
    bool HasClip(std::string_view name) const { return GetClip(name) != nullptr; }

    // Replaces the current clip. The object is first posed by the next update.
    void Play(std::string_view name) override;
    // `timeOffset` is a fraction of the clip, of which whole turns are dropped.
    void Play(std::string_view name, WrapMode wrapMode, float speed = 1, float timeOffset = 0);
    // In the clip's own wrap mode, so a loop is waited for until someone completes it. Empty when
    // there is no such clip.
    Routine PlayAndWait(std::string_view name);
    // Lasts while any clip plays and the object is active. No wait follows a body through the pool.
    Routine WaitPlaying();

    bool IsPlaying() const { return state != nullptr; }
    bool IsPlaying(std::string_view name) const;
    // Null while it is idle.
    const State* CurrentState() const { return state.get(); }

    // Leaves the object as it stands.
    void Stop() { state.reset(); }
    void Stop(std::string_view name);
    // Lets a looping or bouncing clip run to its end and stop there.
    void Complete();
    void Complete(std::string_view name);
    Routine CompleteAndWait(std::string name);
    // Plays the clip; if it is playing already, once that run has come to its end.
    void CompleteAndPlay(std::string_view name);

    // These pose the object at once, and leave the animator idle.
    void Rewind(std::string_view name) { PoseAt(name, 0); }
    void RewindEnd(std::string_view name) { PoseAt(name, 1); }

    // Advances the clip by one frame's time.
    void Sample();
    void SendOnAnimate();
    // Follows that clock, while it exists, in place of engine time.
    void OnChangeTime(const std::shared_ptr<SpaceTime>& clock) override { time = clock; }

    std::vector<Clip> clips;
    // A negative speed counts as 0.
    float timeScale = 1;
    bool ignoreTimeScale = false;

private:
    using Handlers = std::vector<Handle<IOnAnimateHandler>>;

    void Update() override { Sample(); }
    void LateUpdate() override;
    void OnDestroy() override { Stop(); }

    bool IsAdvancing() const;
    float Delta() const;
    void PoseAt(std::string_view name, float fraction);

    // Shared with a running Sample, since an event of the clip may replace it.
    std::shared_ptr<State> state;
    std::weak_ptr<SpaceTime> time;
    std::optional<Handlers> onAnimateHandlersCache;
};

} // namespace Kovalt
