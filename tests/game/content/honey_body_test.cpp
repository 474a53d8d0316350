/*
 * Spawns the Honey body in front of a close camera, triggers layers 3, 2 and 1 in turn and records
 * which sprite its renderer holds after each, keeping a picture of every step.
 */
#include "engine/assets/asset_library.h"
#include "engine/drawing/sprite.h"
#include "engine/drawing/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "framework/bodies/asset_manager.h"
#include "framework/spaces/space_object.h"
#include "game/presentation/layer_trigger.h"
#include "tests/support/game_test.h"
#include "tests/support/pictures.h"

#include <gmock/gmock.h>

namespace KMatchThree {
namespace {

using testing::ElementsAre;

// The shipped honey coat over one cell of the board, seen close up.
class HoneyBody : public GameTest {
protected:
    HoneyBody() : GameTest({.width = 300, .height = 300, .draw = true}) {
        // A half height of 0.5 makes the view one unit tall, so the 0.7 tile covers 210 of the 300
        // pixels.
        Start("Eye: {Camera: {halfHeight: 0.5, background: 7cc24a}}\n"
              "Tile: {SpriteRenderer: {sprite: Slot, size: [0.7, 0.7], order: -22}}");
    }
};

TEST_F(HoneyBody, ShowsTheCoatOfTheLayersLeftThickestAtThree) {
    const Handle<SpaceObject> body = AssetManager::Emit<SpaceObject>("Honey");
    ASSERT_TRUE(body);
    const Handle<SpriteRenderer> coat =
        body->Object().GetComponentInChildren<SpriteRenderer>(Inactive::Include);
    ASSERT_TRUE(coat);
    std::vector<std::string> shown;
    for (const int layer : {3, 2, 1}) {
        LayerTrigger::Trigger(body->Object(), layer);
        RunFrames();
        // A missing sprite is written as a dash, so it fails the comparison below instead of being
        // dereferenced.
        shown.push_back(coat->sprite ? coat->sprite->name : "-");
        KeepPicture(platform->Capture(), "honey_" + std::to_string(layer));
    }
    EXPECT_THAT(shown, ElementsAre("Honey3", "Honey2", "Honey1"));
}

} // namespace
} // namespace KMatchThree
