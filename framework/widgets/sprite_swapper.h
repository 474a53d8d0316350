#pragma once

#include "engine/scene/component.h"

#include <memory>

namespace Kovalt::inline Engine {

class ImageView;
struct Sprite;

} // namespace Kovalt::inline Engine

namespace Kovalt::inline Widgets {

// Switches an image between two sprites. `swapped` tells which one the next swap leaves behind:
// while it is set, the image shows enabledSprite, and a swap brings up disabledSprite.
class SpriteSwapper final : public Component {
public:
    static void Describe(FieldTable<SpriteSwapper>& table);

    void Swap();

    std::shared_ptr<const Sprite> enabledSprite;
    std::shared_ptr<const Sprite> disabledSprite;
    Handle<ImageView> image;
    bool swapped = false;
};

} // namespace Kovalt::inline Widgets
