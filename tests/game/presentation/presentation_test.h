#pragma once

#include "engine/drawing/sprite.h"
#include "game/game_module.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

namespace KMatchThree::PresentationTesting {

// The game's classes, and the sprites A to F of one atlas.
class PresentationTest : public FrameworkTest {
protected:
    PresentationTest();

    static std::shared_ptr<const Sprite> SpriteNamed(std::string_view name);
    // "-" for none.
    static std::string NameOf(const std::shared_ptr<const Sprite>& sprite);
};

} // namespace KMatchThree::PresentationTesting
