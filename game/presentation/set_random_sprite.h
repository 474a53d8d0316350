#pragma once

#include "framework/behaviours/base_behaviour.h"

#include <vector>

namespace Kovalt::inline Engine {

struct Sprite;

} // namespace Kovalt::inline Engine

namespace KMatchThree::inline Core {

using namespace Kovalt;

// Gives a sprite renderer one of its sprites, drawn anew each time its object is enabled, so that
// decorations vary.
class SetRandomSprite final : public BaseBehaviour {
public:
    static void Describe(FieldTable<SetRandomSprite>& table);

    std::vector<std::shared_ptr<const Sprite>> sprites;
    // That of its own object when none is set.
    Handle<SpriteRenderer> renderer;

private:
    void OnEnable() override;
};

} // namespace KMatchThree::inline Core
