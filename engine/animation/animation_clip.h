#pragma once

#include "engine/animation/clip_track.h"
#include "engine/animation/wrap_mode.h"
#include "engine/scene/method_call.h"

namespace Kovalt::inline Engine {

EnumNameList<WrapMode> EnumNames(WrapMode);

// A call that a player sends to the animated object as it passes a time.
struct ClipEvent {
    float time = 0;
    MethodCall call;
};

// Keyed changes to the fields of an object and its descendants. A clip holds no state of play:
// whoever plays it keeps the time, wraps it and sends the events.
class AnimationClip : public Asset {
public:
    static std::shared_ptr<AnimationClip> Load(const DataNode& definition);

    // In seconds. It is 0 for a clip of constants.
    float Length() const { return length; }
    WrapMode Wrap() const { return wrap; }
    // In the order of time.
    const std::vector<ClipEvent>& Events() const { return events; }

    // Gives the fields their values at that time, whether `root` is active or not, and notifies
    // each object that was written to. A track whose object or component is missing is passed over.
    void Pose(SceneObject& root, float seconds) const;
    // A message, with file and line, for each track that posing `root` would pass over.
    std::vector<std::string> UnboundTracks(SceneObject& root) const;

private:
    struct Target {
        std::string path;
        std::vector<ClipTrack> tracks;
    };

    void ReadTarget(const DataNode& path, const DataNode& tracks);
    void ReadEvents(const DataNode& time, const DataNode& calls);
    float LastTime() const;

    float length = 0;
    WrapMode wrap = WrapMode::Default;
    std::vector<Target> targets;
    std::vector<ClipEvent> events;
};

} // namespace Kovalt::inline Engine
