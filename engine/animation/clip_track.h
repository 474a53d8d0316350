#pragma once

#include "engine/animation/animation_curve.h"

#include <any>
#include <variant>

namespace Kovalt::inline Engine {

class AuthoredField;
class ComponentClass;
class SceneElement;
class SceneObject;

// The keys that a clip has for one field of an object or of its component, or for one channel of
// it.
class ClipTrack {
public:
    // The name is `field` or `Class.field`, either of which may go on with `.channel`.
    ClipTrack(const DataNode& name, const DataNode& authoredKeys);

    const DataNode& Name() const { return name; }
    float EndTime() const;

    // What holds the field: the object itself or its first component of the class. Null without
    // one.
    SceneElement* HolderOn(SceneObject& object) const;
    void Apply(SceneElement& holder, float time) const;

private:
    int ChannelIndex(std::string_view letter) const;

    DataNode name;
    // Null for a field of the object itself.
    const ComponentClass* componentClass = nullptr;
    const AuthoredField* field = nullptr;
    int channel = 0;
    // Values of the whole field, or numbers for the channel.
    std::variant<Keyframes<std::any>, AnimationCurve> keys;
};

} // namespace Kovalt::inline Engine
