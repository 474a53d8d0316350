#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/drawing/mesh.h"
#include "engine/particles/moving_renderer.h"

namespace Kovalt::inline Engine {

// A ribbon along the way that its object has lately come through the world.
class TrailRenderer final : public MovingRenderer {
public:
    static void Describe(FieldTable<TrailRenderer>& table);

    // The trail begins anew where the object is at the end of the frame.
    void Clear() override { points.clear(); }

    Rect Bounds() const override;
    void Draw(DrawList& list, const Camera& camera) override;

    // The seconds for which a piece of the trail lasts.
    float time = .3f;
    // In the object's units.
    float width = .25f;
    // Multiplies the width. Like the colours and the texture's x, it runs from 0 for a new piece to
    // 1 for one that is about to vanish.
    AnimationCurve widthOverLife = AnimationCurve::Linear(1, 0);
    Color startColor = Color::white;
    Color endColor{1, 1, 1, 0};
    // Takes the place of the material's.
    std::shared_ptr<const Texture> texture;

private:
    struct Point {
        Vector2 position;
        float age = 0;
    };

    void Advance(float seconds) override;
    void DropExpired();
    // Positions are in the world.
    void BuildRibbon(Mesh& ribbon) const;

    // The oldest first. The last is where the object was seen last, however long ago it got there.
    std::vector<Point> points;
    // Kept only for its memory.
    Mesh mesh;
};

} // namespace Kovalt::inline Engine
