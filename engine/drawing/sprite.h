#pragma once

#include "engine/drawing/texture.h"

namespace Kovalt::inline Engine {

// A part of a texture that has a size in the world.
struct Sprite final : Asset {
    // Null when its texture is broken.
    static std::shared_ptr<Sprite> Load(const DataNode& definition);

    // In units.
    Vector2 Size() const { return Vector2(rect.width, rect.height) / pixelsPerUnit; }
    // What it covers when its pivot is at the origin.
    Rect LocalRect() const { return RectOfSize(Size()); }
    Rect RectOfSize(Vector2 size) const {
        return Rect::FromCorners(-pivot * size, size - pivot * size);
    }
    // The largest rectangle of its own shape in the middle of `area`.
    Rect FittedInto(const Rect& area) const;

    // A sprite without one draws nothing.
    std::shared_ptr<const Texture> texture;
    PixelRect rect;
    // In fractions of its size, from the lower left.
    Vector2 pivot{.5f};
    // The pixels at the left, bottom, right and top that slicing and tiling do not stretch.
    Vector4 border;
    float pixelsPerUnit = 1;
};

} // namespace Kovalt::inline Engine
