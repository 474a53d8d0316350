/*
 * Plays one named clip at a time by holding a single State. Play makes a new one, Update has
 * Sample advance it and pose the object, and dropping it leaves the animator idle. The handlers
 * are told after each Sample and again in LateUpdate while a clip plays. The waiting routines look
 * at the State once a step and hold a Tenure, so that they give up when the animator dies or its
 * body goes back to the pool.
 */
#include "framework/animation/content_animator.h"

#include "base/utilities/k_math.h"
#include "engine/animation/animation_clip.h"
#include "engine/app/frame_time.h"
#include "engine/scene/field_table.h"
#include "framework/animation/content_animator_state.h"
#include "framework/bodies/contexted_behaviour.h"
#include "framework/routines/coroutine_extensions.h"

namespace Kovalt {
namespace {

// The time for which an animator serves its present owner. It ends when the body goes to the pool,
// from which another owner may take it before anyone has seen it switched off.
class Tenure {
public:
    explicit Tenure(const ContentAnimator& component)
        : animator(component),
          body(animator ? component.Object().GetComponentInParent<ContextedBehaviour>() : nullptr),
          lease(body) {}

    bool Lasts() const { return animator && (!body || lease); }

private:
    // The order of these fields counts: the constructor reads animator to find body, and body to
    // take the lease.
    Handle<const ContentAnimator> animator;
    Handle<ContextedBehaviour> body;
    Lease<ContextedBehaviour> lease;
};

} // namespace

// A map from each name to a clip, or to {clip: ..., reverse: true}.
template <>
struct Engine::FieldCodec<std::vector<ContentAnimator::Clip>> {
    static std::vector<ContentAnimator::Clip> Read(const DataNode& node, SceneObject*) {
        std::vector<ContentAnimator::Clip> clips;
        for (const auto& [name, value] : node.Entries())
            AssetLibrary::Instance().Tolerate([&] { clips.push_back(ReadEntry(name, value)); });
        return clips;
    }

    static ContentAnimator::Clip ReadEntry(const DataNode& name, const DataNode& value) {
        using Source = std::shared_ptr<const AnimationClip>;
        // A value that is no map, or a map without "clip", is itself read as the clip and plays
        // forwards.
        if (!value.IsMap() || !value.Find("clip"))
            return {name.Text(), false, ReadValue<Source>(value)};
        value.AllowKeys({"clip", "reverse"});
        const DataNode* const reverse = value.Find("reverse");
        return {name.Text(), reverse && reverse->Bool(), ReadValue<Source>(value.At("clip"))};
    }
};

void ContentAnimator::Describe(FieldTable<ContentAnimator>& table) {
    using Self = ContentAnimator;
    table.Field("clips", &Self::clips);
    table.Field("timeScale", &Self::timeScale);
    table.Field("ignoreTimeScale", &Self::ignoreTimeScale);

    for (const char* const method : {"Play", "PlayAnimation"})
        table.Method<std::string>(method, [](Self& self, auto& name) { self.Play(name); });
    table.Method<std::string>("Stop", [](Self& self, auto& name) { self.Stop(name); });
    table.Method<>("Stop", [](Self& self) { self.Stop(); });
    table.Method<std::string>("Complete", [](Self& self, auto& name) { self.Complete(name); });
    table.Method<>("Complete", [](Self& self) { self.Complete(); });
    table.Method<std::string>("CompleteAndPlay", &Self::CompleteAndPlay);
    table.Method<std::string>("Rewind", &Self::Rewind);
    table.Method<std::string>("RewindEnd", &Self::RewindEnd);
}

const ContentAnimator::Clip* ContentAnimator::GetClip(std::string_view name) const {
    // The first entry of that name decides, even if its clip is missing and a later one has it.
    // The pointer leads into clips, so it holds only until that vector changes.
    const auto found = std::ranges::find(clips, name, &Clip::name);
    return found != clips.end() && found->clip ? &*found : nullptr;
}

void ContentAnimator::Play(std::string_view name) {
    if (const Clip* const entry = GetClip(name))
        Play(name, entry->clip->Wrap());
}

void ContentAnimator::Play(std::string_view name, WrapMode wrapMode, float speed,
                           float timeOffset) {
    if (const Clip* const entry = GetClip(name)) {
        // A fresh State each time, so playing the current name again starts it over. An offset of
        // 1.25 begins a quarter of the way in.
        state = std::make_shared<State>(*entry, wrapMode, speed);
        state->SetTime(KMath::Repeat(timeOffset, 1.f));
    }
}

Routine ContentAnimator::PlayAndWait(std::string_view name) {
    if (!HasClip(name))
        return {};
    Play(name);
    return WaitPlaying();
}

Routine ContentAnimator::WaitPlaying() {
    const Tenure tenure(*this);
    // Lasts is asked first, since IsAdvancing reads members that are gone once the animator is
    // destroyed.
    while (tenure.Lasts() && IsAdvancing())
        co_yield NextStep;
}

bool ContentAnimator::IsPlaying(std::string_view name) const {
    return state && state->Name() == name;
}

void ContentAnimator::Stop(std::string_view name) {
    if (IsPlaying(name))
        Stop();
}

void ContentAnimator::Complete() {
    if (state)
        state->mode = WrapMode::Once;
}

void ContentAnimator::Complete(std::string_view name) {
    if (IsPlaying(name))
        Complete();
}

Routine ContentAnimator::CompleteAndWait(std::string name) {
    Complete(name);
    const Tenure tenure(*this);
    while (tenure.Lasts() && IsPlaying(name) && IsAdvancing())
        co_yield NextStep;
}

void ContentAnimator::CompleteAndPlay(std::string_view name) {
    if (!IsPlaying(name)) {
        Play(name);
        return;
    }
    Complete();
    // WaitPlaying waits for whatever clip is current, so one started in the meantime is also
    // played out before this name. The name is copied because the caller's text may be gone by
    // then, and the Tenure is taken now so that a later owner of the body is not made to play it.
    Run(ContinueWith(WaitPlaying(), [this, tenure = Tenure(*this), name = std::string(name)] {
        if (tenure.Lasts())
            Play(name);
    }));
}

void ContentAnimator::Sample() {
    if (!state || !IsEnabled() || IsDestroyed())
        return;
    // An event sent by Next may call Play or Stop, and this copy keeps the running State alive
    // until Next returns. The comparison below then spares a clip that such an event has started.
    const std::shared_ptr<State> playing = state;
    if (!playing->Next(Object(), Delta() * std::max(timeScale, 0.f)) && state == playing)
        Stop();
    SendOnAnimate();
}

void ContentAnimator::SendOnAnimate() {
    const auto tell = [](const Handlers& handlers) {
        for (const Handle<IOnAnimateHandler>& handler : handlers)
            if (handler)
                handler->OnAnimate();
    };
    if (onAnimateHandlersCache)
        tell(*onAnimateHandlersCache);
    else
        tell(Object().GetComponentsInChildren<IOnAnimateHandler>());
}

void ContentAnimator::LateUpdate() {
    if (!state) {
        onAnimateHandlersCache.reset();
        return;
    }
    // The list is kept from clip to clip until a LateUpdate finds the animator idle, so a handler
    // added during play is not told before the list is built again.
    if (!onAnimateHandlersCache)
        onAnimateHandlersCache = Object().GetComponentsInChildren<IOnAnimateHandler>();
    SendOnAnimate();
}

bool ContentAnimator::IsAdvancing() const {
    return state && Object().IsActiveInHierarchy();
}

float ContentAnimator::Delta() const {
    if (const auto clock = time.lock())
        return clock->Delta();
    return ignoreTimeScale ? FrameTime::UnscaledDelta() : FrameTime::Delta();
}

void ContentAnimator::PoseAt(std::string_view name, float fraction) {
    if (const Clip* const entry = GetClip(name)) {
        // With a speed of 0 the step is 0, so the clip stays at the fraction and passes no events.
        // Next then reports the end at once, and Sample drops the State again.
        state = std::make_shared<State>(*entry, WrapMode::Once, 0.f);
        state->SetTime(fraction);
        Sample();
    }
}

} // namespace Kovalt
