#pragma once

#include "engine/core/event.h"
#include "engine/image/image.h"
#include "engine/math/rect.h"
#include "engine/scene/component.h"

#include <glm/mat4x4.hpp>

namespace Kovalt::inline Engine {

// An orthographic view of the scene that fills the screen. It looks along z from its object, whose
// position and angle count but whose scale and depth do not. Only pictures need drawing to be on.
class Camera final : public Component {
public:
    static void Describe(FieldTable<Camera>& table);

    // Those that are active and enabled, in the order in which they draw.
    static std::vector<Camera*> All();
    // The last of them that shows the world, if any.
    static Handle<Camera> Main();
    // Raised when one of them comes, goes or zooms, and as SceneObject::onMoved when it moves.
    static Event<>& OnAnyChanged();

    // In world units. It is kept above zero and finite.
    float HalfHeight() const { return halfHeight; }
    void SetHalfHeight(float value);
    // The screen's width divided by its height.
    float Aspect() const;
    Vector2 HalfSize() const { return {halfHeight * Aspect(), halfHeight}; }
    // The side of one pixel of the screen, in world units.
    float PixelSize() const;

    // Screen points are pixels from the lower left; viewport points run from there to (1, 1).
    Vector2 ScreenToWorld(Vector2 point) const;
    Vector2 WorldToScreen(Vector2 point) const;
    Vector2 ViewportToWorld(Vector2 point) const;
    Vector2 WorldToViewport(Vector2 point) const;
    // Takes what it would see on a surface of that shape to the square from -1 to 1.
    glm::mat4 WorldToView(float aspect) const;

    // Draws this camera alone, enabled or not. With drawing off the picture shows only the
    // background. Raises ArgumentError for a size that cannot be drawn.
    Image TakePicture(int width, int height) const;

    // A higher order draws later; among equals, the one enabled later does.
    int order = 0;
    // Whether it first covers the screen with `background`, hiding all earlier cameras.
    bool clears = true;
    Color background = Color::black;
    // Without the world, it shows only the renderers that ask for it, such as canvases.
    bool showsWorld = true;

private:
    void OnEnable() override;
    void OnDisable() override;

    float halfHeight = 5;
    Subscription moveWatch;
};

} // namespace Kovalt::inline Engine
