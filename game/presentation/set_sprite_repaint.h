#pragma once

#include "framework/colors/repaint.h"

#include <functional>
#include <vector>

namespace Kovalt::inline Engine {

class DataNode;
struct Sprite;

} // namespace Kovalt::inline Engine

namespace KMatchThree::inline Core {

using namespace Kovalt;

// Shows the sprite of a body part that belongs to the colour of its content, on a sprite renderer
// (and its sprite mask, if asked) or else on an image.
class SetSpriteRepaint final : public Colors::Repaint {
public:
    struct SpriteInfo {
        static SpriteInfo Read(const DataNode& node);

        int colorID = 0;
        std::shared_ptr<const Sprite> sprite;
    };

    static void Describe(FieldTable<SetSpriteRepaint>& table);

    // Every one on the object or below it, inactive ones too, that has woken: a colour without an
    // entry clears the sprite.
    static void Repaint(const SceneObject& parent, int colorID);

    // Chooses what it sets: the sprite renderer of its object before an image.
    void Initialize();
    // That of the first entry of the colour, or null.
    std::shared_ptr<const Sprite> GetSprite(int colorID) const;
    void SetColor(int colorID);
    // False until it has woken, and on an object with neither a renderer nor an image.
    bool CanSetSprite() const { return static_cast<bool>(setSprite); }

    std::vector<SpriteInfo> sprites;
    bool setSpriteMask = false;

private:
    void Awake() override { Initialize(); }

    std::function<void(std::shared_ptr<const Sprite>)> setSprite;
};

} // namespace KMatchThree::inline Core
