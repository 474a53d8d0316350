/*
 * Checks that the clips and calls in the authored templates and scenes lead somewhere: tracks have
 * targets, events and UI calls have takers, autoplay clips exist, and clips that are waited for
 * come to an end. ClipChecks() pairs each rule with the breakages that must set it off. Clip
 * events and UI calls are gathered by different functions, but both end in CheckCall, which leaves
 * the question of names to KnowsName.
 */
#include "engine/animation/animation_clip.h"
#include "engine/scene/component_class.h"
#include "framework/animation/animation_sampler.h"
#include "framework/animation/content_animator.h"
#include "framework/animation/content_animator_autoplay.h"
#include "framework/animation/content_sound.h"
#include "framework/behaviours/button.h"
#include "framework/pages/page.h"
#include "framework/pages/page_controls.h"
#include "framework/pages/ui_panel.h"
#include "tests/data/data_check.h"

#include <algorithm>

namespace KMatchThree {
namespace {

void CheckTracks(Faults& faults) {
    // An entry without a clip is passed over. The message goes in as an argument, so braces in it
    // are not read as a format.
    const auto check = [&](SceneObject& object, const std::shared_ptr<const AnimationClip>& clip) {
        if (clip)
            for (const std::string& message : clip->UnboundTracks(object))
                faults.Add(PlaceOf(object), "{}", message);
    };
    for (const auto& animator : Authored<ContentAnimator>())
        for (const ContentAnimator::Clip& entry : animator->clips)
            check(animator->Object(), entry.clip);
    for (const auto& sampler : Authored<AnimationSampler>())
        check(sampler->Object(), sampler->clip);
}

// Whether the text of a call names something that its taker has, where it is a name at all.
bool KnowsName(const SceneElement& taker, const std::string& name) {
    // The class of the taker decides what the text must name: a clip for an animator, a sound for
    // a ContentSound, a page for the UIManager.
    if (const auto* const animator = dynamic_cast<const ContentAnimator*>(&taker))
        return animator->HasClip(name);
    if (const auto* const sound = dynamic_cast<const ContentSound*>(&taker))
        return std::ranges::count(sound->clips, name, &ContentSound::Sound::name) > 0;
    if (dynamic_cast<const UIManager*>(&taker))
        return Page::Get(name) != nullptr;
    // For other takers the text counts as a plain argument, which cannot be wrong here.
    return true;
}

// Reports at most one fault for a call, and an empty text is not looked up. For example, Play with
// only an int finds no taker on an animator. Play with the text Spin does find one, and is
// reported because the animator has no clip Spin.
void CheckCall(const MethodCall& call, const SceneElement* taker, const SceneObject& sender,
               Faults& faults) {
    if (!taker)
        faults.Add(PlaceOf(sender), "nothing takes the call '{}'", call.method);
    else if (!call.text.empty() && !KnowsName(*taker, call.text))
        faults.Add(PlaceOf(sender), "there is no '{}' for the call '{}'", call.text, call.method);
}

// The search for a taker is given the animator's object, so a clip used by two animators is
// checked for each of them and may fail for only one.
void CheckClipEvents(Faults& faults) {
    for (const auto& animator : Authored<ContentAnimator>())
        for (const ContentAnimator::Clip& entry : animator->clips)
            if (entry.clip)
                for (const ClipEvent& event : entry.clip->Events())
                    CheckCall(event.call, event.call.FindTaker(animator->Object()),
                              animator->Object(), faults);
}

// The field tables tell which fields hold UI events, so a new event is checked without being named.
void CheckUICalls(Faults& faults) {
    for (const Handle<Component>& component : Authored<Component>()) {
        const SceneElement* const element = component.Get();
        // All fields are asked for their calls, so one that holds no event has to answer with an
        // empty list.
        for (const auto& field : MembersOf(*element).fields)
            for (const MethodCall& call : field->Calls(element))
                CheckCall(call, call.FindTaker(), component->Object(), faults);
    }
}

void CheckAutoplay(Faults& faults) {
    for (const auto& autoplay : Authored<ContentAnimatorAutoplay>()) {
        const Handle<ContentAnimator> animator = autoplay->GetAnimator();
        // A missing animator is reported like a missing clip, and testing it first keeps HasClip()
        // from being called on an empty handle.
        if (!animator || !animator->HasClip(autoplay->clipName))
            faults.Add(PlaceOf(autoplay->Object()), "there is no clip '{}' to start",
                       autoplay->clipName);
    }
}

// `names` are the clips of its own object whose end a Waiter waits for.
template <class Waiter>
void CheckClipsEnd(std::initializer_list<std::string_view> names, Faults& faults) {
    for (const Handle<Waiter>& waiter : Authored<Waiter>()) {
        const Handle<ContentAnimator> animator = waiter->GetAnimator();
        for (const std::string_view name : names) {
            // Without an animator, or without a clip of this name, the mode falls back to Once
            // below and nothing is reported. Whether the clip exists is not the concern of this
            // check.
            const ContentAnimator::Clip* const entry = animator ? animator->GetClip(name) : nullptr;
            const WrapMode wrap = entry ? entry->clip->Wrap() : WrapMode::Once;
            // Default is accepted as a mode that ends, like Once. All other modes are faults, such
            // as the loop and ping pong of the breakages.
            if (wrap != WrapMode::Default && wrap != WrapMode::Once)
                faults.Add(PlaceOf(waiter->Object()), "'{}' is waited for, but never ends", name);
        }
    }
}

// These lists are kept by hand: when a class starts to wait for another clip, its name has to be
// added here, or the check will not look at it.
void CheckAwaitedClips(Faults& faults) {
    CheckClipsEnd<Button>({"PressDown", "Click"}, faults);
    CheckClipsEnd<UIPanel>({UIPanel::showClip, UIPanel::hideClip}, faults);
}

} // namespace

// The last string of each breakage is a part of the expected fault line, so rewording a message
// above means changing it here too.
std::vector<DataCheck> ClipChecks() {
    return {
        {"TracksBind",
         CheckTracks,
         {BrokenBody("ContentAnimator: {clips: {Idle: {tracks: {Lid: {angle: 5}}}}}",
                     "no object at 'Lid'"),
          BrokenBody("AnimationSampler: {clip: {tracks: {.: {Label.size: 5}}}}",
                     "no component at '.'")}},
        {"ClipEventsAreTaken",
         CheckClipEvents,
         {BrokenBody("ContentAnimator: {clips: {Idle: {events: {1: Burst}}}}", "the call 'Burst'"),
          BrokenBody("ContentAnimator: {clips: {Idle: {events: {1: {call: Play, int: 2}}}}}",
                     "nothing takes the call 'Play'"),
          BrokenBody("ContentAnimator: {clips: {Idle: {events: {1: {call: Play, text: Spin}}}}}",
                     "no 'Spin'")}},
        {"UICallsAreTaken",
         CheckUICalls,
         {BrokenBody("children: {Mute: {Toggle: {onValueChanged: [{on: .., call: Hush}]}}}",
                     "Broken/Mute: nothing takes the call 'Hush'"),
          BrokenBody("Button: {onClick: [{call: PlaySound, text: Tick}]}, ContentSound: {}",
                     "no 'Tick'"),
          BrokenBody("Button: {onClick: [{call: ShowPage, text: Attic}]}, UIManager: {}",
                     "no 'Attic'")}},
        {"AutoplayClipsExist",
         CheckAutoplay,
         {BrokenBody("ContentAnimator: {}, ContentAnimatorAutoplay: {clip: Idle}", "clip 'Idle'")}},
        {"AwaitedClipsEnd",
         CheckAwaitedClips,
         {BrokenBody("Button: {}, ContentAnimator: {clips: {Click: {wrap: loop}}}", "'Click' is"),
          BrokenBody("UIPanel: {}, ContentAnimator: {clips: {Hide: {wrap: ping pong}}}",
                     "'Hide' is")}},
    };
}

} // namespace KMatchThree
