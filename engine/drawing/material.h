#pragma once

#include "engine/drawing/texture.h"

namespace Kovalt::inline Engine {

enum class BlendMode { Alpha, Additive };

// How the colour of a pixel is found, before it is multiplied by that of the vertices.
enum class Shading {
    // "_MainTex" at uv0; white without a texture.
    Plain,
    // The same, multiplied by "_Tex" at uv1 x "_Size". On a sprite uv1 runs from 0 to 1.
    Patterned,
    // "_MainTex" at uv0 where uv1.x is negative, and "_Tex" at uv1 elsewhere.
    Framed,
    // White where a single-channel texture is above uv1.x, with a smooth edge. uv1.y is how much
    // that texture rises from one texel to the next across the edge.
    DistanceField,
};

// A texture as a material uses it: a vertex's coordinates are scaled, then offset.
struct TextureUse {
    std::shared_ptr<const Texture> texture;
    Vector2 scale{1};
    Vector2 offset;
};

// The way triangles are painted. Only shading and textures split a batch, so a changed copy of a
// material costs nothing.
struct Material final : Asset {
    static std::shared_ptr<Material> Load(const DataNode& definition);
    // Plain, white and alpha blended.
    static const std::shared_ptr<const Material>& Default();

    // The properties by their authored names. These raise ArgumentError for any other name.
    TextureUse& TextureProperty(std::string_view property);
    Color& ColorProperty(std::string_view property);
    Vector4& VectorProperty(std::string_view property);

    BlendMode blend = BlendMode::Alpha;
    Shading shading = Shading::Plain;
    // "_MainTex". The texture of a sprite or a font takes the place of this one.
    TextureUse main;
    // "_Tex"
    TextureUse second;
    // "_TintColor"
    Color tint = Color::white;
    // "_Size"
    Vector4 size{1, 1, 0, 0};
};

} // namespace Kovalt::inline Engine
