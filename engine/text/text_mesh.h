#pragma once

#include "engine/drawing/material.h"
#include "engine/drawing/mesh.h"
#include "engine/text/text_layout.h"

namespace Kovalt::inline Engine {

class DrawList;

// How letters are painted. Lengths are in em, so they follow the letters' size. None of it takes
// room in a layout.
struct TextLook {
    static constexpr float widestOutline = .2f;

    // How far the top of a capital is blended toward white, from 0 to 1.
    float sheen = 0;
    float outline = 0;
    Color outlineColor = Color::black;
    // The offset of a copy of the outlined letters behind them. Zero: no shadow.
    Vector2 shadow;
    // Clear stands for the outline's colour.
    Color shadowColor;

    bool operator==(const TextLook&) const = default;
};

// The quads of a placed text. All shadows come first, then all outlines, then all faces, so that no
// letter's outline covers its neighbour.
class TextMesh {
public:
    // Brings the glyphs into the atlas. The alpha of `color` is left to Draw.
    TextMesh(const PlacedText& text, const std::shared_ptr<const Font>& font, Color color,
             const TextLook& look);

    void Draw(DrawList& list, const glm::mat4& transform, float alpha) const;

private:
    enum class Layer { Shadow, Outline, Face };

    // What one layer takes from one page of the atlas.
    struct Part {
        Layer layer = Layer::Face;
        const Texture* page = nullptr;
        Mesh mesh;
    };

    Mesh& MeshOf(Layer layer, const Texture* page);

    std::vector<Part> parts;
};

} // namespace Kovalt::inline Engine
