/*
 * Builds clips from authored data and writes their values into a tree of objects. Load sorts the
 * document into targets, each a path with its tracks, and a list of events, then puts the events
 * in order and settles the length. Pose and UnboundTracks walk the same targets and look every
 * path up afresh, so a clip keeps no pointer into a scene and can pose several roots.
 */
#include "engine/animation/animation_clip.h"

#include "engine/scene/field_table.h"

#include <fmt/core.h>

namespace Kovalt::inline Engine {
namespace {

// A fault in one entry of a map costs that entry alone.
void ForEachEntry(const DataNode& map,
                  const std::function<void(const DataNode& key, const DataNode& value)>& read) {
    for (const auto& [key, value] : map.Entries())
        AssetLibrary::Instance().Tolerate([&] { read(key, value); });
}

// A bare scalar is the method's name, with nothing else to read. A map must hold `call`, and `on`
// is refused because the receiver is fixed.
MethodCall ReadCall(const DataNode& call) {
    if (call.IsScalar())
        return {.method = call.Text()};
    if (!call.Find("call") || call.Find("on"))
        call.Fail("An event needs a 'call' and takes no 'on': it goes to the animated object");
    return ReadValue<MethodCall>(call);
}

} // namespace

EnumNameList<WrapMode> EnumNames(WrapMode) {
    return {{"default", WrapMode::Default},
            {"once", WrapMode::Once},
            {"loop", WrapMode::Loop},
            {"ping pong", WrapMode::PingPong},
            {"clamp forever", WrapMode::ClampForever}};
}

std::shared_ptr<AnimationClip> AnimationClip::Load(const DataNode& definition) {
    auto clip = std::make_shared<AnimationClip>();
    // Kept apart from the clip until all entries are read, since `length` may stand before the
    // tracks and events that would otherwise decide it.
    std::optional<float> length;
    ForEachEntry(definition, [&](const DataNode& key, const DataNode& value) {
        if (key.Text() == "length")
            length = ReadKeyTime(value);
        else if (key.Text() == "wrap")
            clip->wrap = ReadValue<WrapMode>(value);
        else if (key.Text() == "tracks")
            ForEachEntry(value, std::bind_front(&AnimationClip::ReadTarget, clip.get()));
        else if (key.Text() == "events")
            ForEachEntry(value, std::bind_front(&AnimationClip::ReadEvents, clip.get()));
        else
            key.Fail(fmt::format("Unknown key '{}'", key.Text()));
    });
    // Events of the same time keep the order in which they were read. The sort must come before
    // LastTime, which takes the last event for the latest.
    std::ranges::stable_sort(clip->events, {}, &ClipEvent::time);
    // An authored length wins even if keys or events lie beyond it. Without one, tracks that end
    // at 1.5 and an event at 2 give a length of 2.
    clip->length = length.value_or(clip->LastTime());
    return clip;
}

void AnimationClip::Pose(SceneObject& root, float seconds) const {
    for (const auto& [path, tracks] : targets) {
        SceneObject* const object = root.Find(path).Get();
        if (!object)
            continue;
        bool isTouched = false;
        for (const ClipTrack& track : tracks) {
            if (SceneElement* const holder = track.HolderOn(*object)) {
                track.Apply(*holder, seconds);
                isTouched = true;
            }
        }
        // Comes after all tracks of this target, so the object hears of the change once its fields
        // are all written.
        if (isTouched)
            object->NotifyAnimated();
    }
}

std::vector<std::string> AnimationClip::UnboundTracks(SceneObject& root) const {
    std::vector<std::string> messages;
    for (const auto& [path, tracks] : targets) {
        const Handle<SceneObject> object = root.Find(path);
        // These are the same two tests by which Pose passes a track over. Change them together, or
        // the messages will no longer match what Pose does.
        for (const ClipTrack& track : tracks)
            if (!object || !track.HolderOn(*object))
                messages.push_back(fmt::format(
                    "{}: '{}' has no {} at '{}' for the track '{}'", track.Name().Where(),
                    root.name, object ? "component" : "object", path, track.Name().Text()));
    }
    return messages;
}

void AnimationClip::ReadTarget(const DataNode& path, const DataNode& tracks) {
    Target target{path.Text()};
    // Each track is tolerated by itself, so a bad one is dropped while its neighbours stay. The
    // target is added even if no track is left.
    ForEachEntry(tracks, [&](const DataNode& name, const DataNode& keys) {
        target.tracks.emplace_back(name, keys);
    });
    targets.push_back(std::move(target));
}

void AnimationClip::ReadEvents(const DataNode& time, const DataNode& calls) {
    const float seconds = ReadKeyTime(time);
    // A lone call is treated as a list of one. The calls of one time share one guard: if the
    // second of three fails, the first stays and the third is not read.
    for (const DataNode& call : calls.IsList() ? calls.Items() : std::vector{calls})
        events.push_back({seconds, ReadCall(call)});
}

float AnimationClip::LastTime() const {
    float last = events.empty() ? 0 : events.back().time;
    for (const Target& target : targets)
        for (const ClipTrack& track : target.tracks)
            last = std::max(last, track.EndTime());
    return last;
}

} // namespace Kovalt::inline Engine
