/*
 * Draws the area bombs' bodies in a small window, checks that each fruit's body carries the sprite
 * of its own name, and then plays the destroying clip of one of them frame by frame. The swelling
 * is followed through the scale of the body's Icon child, and pictures are kept along the way.
 */
#include "base/utilities/scene_extensions.h"
#include "engine/drawing/sprite.h"
#include "engine/drawing/sprite_renderer.h"
#include "framework/animation/content_animator.h"
#include "framework/bodies/asset_manager.h"
#include "framework/routines/coroutine_extensions.h"
#include "framework/spaces/space_object.h"
#include "tests/support/game_test.h"
#include "tests/support/pictures.h"

#include <algorithm>

namespace KMatchThree {
namespace {

// The shipped bodies of the plain bombs, seen from above the cells around one.
class BombBodies : public GameTest {
protected:
    // The camera sees 2.4 units over 240 pixels, so one unit is 100 pixels.
    BombBodies() : GameTest({.width = 240, .height = 240, .draw = true}) {
        // Over the camera that the launch brings for the pages.
        Start("Eye: {Camera: {halfHeight: 1.2, background: fdecc6, order: 10}}");
    }
};

TEST_F(BombBodies, ShowTheJarOfTheirColourAndSwellBeforeTheyPop) {
    for (const std::string fruit : {"Strawberry", "Blueberry", "Pear", "Lemon", "Grape", "Orange",
                                    "Cherries", "Watermelon", "Banana", "Pineapple"}) {
        const auto body = AssetManager::Emit<SpaceObject>("AreaBomb" + fruit);
        ASSERT_TRUE(body) << fruit;
        const auto jar = GetChildByName(body->Object(), "Icon");
        ASSERT_TRUE(jar) << fruit;
        const auto sprite = jar->GetComponent<SpriteRenderer>()->sprite;
        ASSERT_NE(sprite, nullptr) << fruit;
        EXPECT_EQ(sprite->name, "AreaBomb" + fruit);
        // The bodies would otherwise pile up and be drawn together with the grape one captured
        // below.
        body->Kill();
    }

    const auto body = AssetManager::Emit<SpaceObject>("AreaBombGrape");
    const auto jar = GetChildByName(body->Object(), "Icon");
    RunFrames();
    const Image rest = platform->Capture();
    KeepPicture(rest, "area_bomb_rest");
    // The middle of the jar is its fruit's purple, not the background.
    const Color32 middle = rest.At(120, 128);
    // The background fdecc6 has a green of 236, so a value below 150 cannot come from it.
    EXPECT_LT(middle.g, 150);

    const RunningRoutine blast =
        Kovalt::Run(body->Object().GetComponent<ContentAnimator>()->PlayAndWait("Destroying"));
    float swell = 1;
    int frames = 0;
    for (; blast.IsRunning() && frames < 60; ++frames) {
        RunFrames();
        // The peak has to be kept, as the scale is back down to 0 by the end of the clip.
        swell = std::max(swell, jar->LocalScale().x);
        if (frames % 4 == 0)
            KeepPicture(platform->Capture(), "area_bomb_" + std::to_string(frames));
    }
    // Tells a clip that ended from a loop that stopped at its limit of 60 frames.
    EXPECT_FALSE(blast.IsRunning());
    EXPECT_LE(frames, 30) << "the board waits for the whole clip";
    EXPECT_GT(swell, 1.2f);
    EXPECT_EQ(jar->LocalScale().x, 0) << "it ends popped";
}

} // namespace
} // namespace KMatchThree
