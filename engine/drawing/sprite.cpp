/*
 * Builds a sprite from its definition and fits its shape into a given area. Loading resolves the
 * texture first, because the rectangle is checked against the texture and the border against the
 * rectangle. Values that break these limits fail on the node they came from.
 */
#include "engine/drawing/sprite.h"

#include "engine/scene/field_codec.h"

#include <algorithm>

namespace Kovalt::inline Engine {
namespace {

PixelRect ReadRect(const DataNode& node, const Texture& texture) {
    const std::vector<int> numbers = ReadValue<std::vector<int>>(node);
    if (numbers.size() != 4)
        node.Fail("Expected [x, y, width, height]");
    const PixelRect rect{numbers[0], numbers[1], numbers[2], numbers[3]};
    // Contains turns down negative sizes but accepts a size of 0, so that is tested here.
    if (!texture.Contains(rect) || rect.width == 0 || rect.height == 0)
        node.Fail("The rectangle is empty or leaves its texture");
    return rect;
}

Vector4 ReadBorder(const DataNode& node, const PixelRect& rect) {
    const auto border = ReadValue<Vector4>(node);
    // Opposite borders may meet but not overlap: on a sprite 10 pixels wide, 4 and 6 pass while 5
    // and 6 fail.
    if (std::min({border.x, border.y, border.z, border.w}) < 0 ||
        border.x + border.z > static_cast<float>(rect.width) ||
        border.y + border.w > static_cast<float>(rect.height))
        node.Fail("The border does not fit the sprite");
    return border;
}

} // namespace

std::shared_ptr<Sprite> Sprite::Load(const DataNode& definition) {
    definition.AllowKeys({"texture", "rect", "pivot", "border", "pixelsPerUnit"});
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = AssetLibrary::Instance().Resolve<Texture>(definition.At("texture"));
    if (!sprite->texture)
        return nullptr;

    sprite->rect = {0, 0, sprite->texture->Width(), sprite->texture->Height()};
    if (const DataNode* const rect = definition.Find("rect"))
        sprite->rect = ReadRect(*rect, *sprite->texture);
    if (const DataNode* const pivot = definition.Find("pivot"))
        sprite->pivot = ReadValue<Vector2>(*pivot);
    if (const DataNode* const border = definition.Find("border"))
        sprite->border = ReadBorder(*border, sprite->rect);
    if (const DataNode* const density = definition.Find("pixelsPerUnit")) {
        // Size() divides by this, so 0 must not get through.
        sprite->pixelsPerUnit = density->Float();
        if (sprite->pixelsPerUnit <= 0)
            density->Fail("Expected a number above 0");
    }
    return sprite;
}

// The smaller of the two scales decides. A sprite of 2 by 1 in an area of 4 by 4 has the scales 2
// and 4, so it becomes 4 by 2 about the area's centre.
Rect Sprite::FittedInto(const Rect& area) const {
    const Vector2 scale = area.Size() / Size();
    const Vector2 half = Size() * std::min(scale.x, scale.y) / 2.f;
    return Rect::FromCorners(area.Center() - half, area.Center() + half);
}

} // namespace Kovalt::inline Engine
