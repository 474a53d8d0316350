#pragma once

#include "engine/scene/scene_object.h"

namespace Kovalt {

// A component that plays something by name: an animation or a sound.
class IClipComponent {
public:
    virtual ~IClipComponent() = default;

    // A name that it does not know is ignored.
    virtual void Play(std::string_view clipName) = 0;
};

// A component on or below an animated object that wants to know of each new pose.
class IOnAnimateHandler {
public:
    virtual ~IOnAnimateHandler() = default;

    virtual void OnAnimate() = 0;
};

inline namespace ClipComponent {

// Has every clip component of the object itself play that name. An empty handle is passed over.
void PlayClip(Handle<const SceneObject> object, std::string_view clipName);
void PlayClip(Handle<const Component> component, std::string_view clipName);

} // namespace ClipComponent

} // namespace Kovalt
