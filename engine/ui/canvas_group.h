#pragma once

#include "engine/scene/component.h"

namespace Kovalt::inline Engine {

// Fades the graphics on and below its object together, or takes them out of play.
class CanvasGroup final : public Component {
public:
    static void Describe(FieldTable<CanvasGroup>& table);

    // Whether no enabled group on or above the object forbids it.
    static bool IsInteractable(const SceneObject& object);

    float alpha = 1;
    // Otherwise the handlers inside get no events, though the graphics still stop pointers.
    bool interactable = true;
    // Otherwise pointers go through everything inside.
    bool blocksPointers = true;
};

// Cuts the graphics on and below its object to its rectangle, for the eye and for pointers.
class RectClip final : public Component {};

} // namespace Kovalt::inline Engine
