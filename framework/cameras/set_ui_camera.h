#pragma once

#include "framework/behaviours/behaviour.h"

namespace Kovalt::inline Engine {

class Camera;

} // namespace Kovalt::inline Engine

namespace Kovalt::inline UI {

// Keeps the canvas of its object with the camera of the space that is shown, and between spaces
// with a default camera that is active only then.
class SetUICamera final : public Behaviour {
public:
    static void Describe(FieldTable<SetUICamera>& table);

    // Gives every canvas this camera. An empty handle stands for the default one.
    static void Set(Handle<Camera> camera);
    // The canvases that have this camera go back to the default one.
    static void Remove(Handle<Camera> camera);
    static void SetDefault(Handle<Camera> camera);
    // The launch step: makes the default camera from the first template that has a camera, if any.
    static void OnLaunch();

    void Initialize() override;

    float planeDistance = 0;

private:
    void Assign(const Handle<Camera>& camera) const;
};

} // namespace Kovalt::inline UI
