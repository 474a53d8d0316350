#include "base/utilities/scene_extensions.h"
#include "engine/drawing/sprite.h"
#include "engine/drawing/sprite_renderer.h"
#include "framework/animation/content_animator.h"
#include "framework/bodies/asset_manager.h"
#include "framework/routines/coroutine_extensions.h"
#include "game/presentation/slot_content_body.h"
#include "tests/support/game_test.h"

#include <fmt/core.h>

namespace KMatchThree {
namespace {

// The shipped bodies that the pool keeps, seen as they come back after their content went.
class PooledShippedBodies : public GameTest {
protected:
    PooledShippedBodies() { Start(); }

    // Every part's place, turn and size, and what its sprite renderer draws, from the root down.
    static std::vector<std::string> PoseOf(SceneObject& root) {
        std::vector<std::string> parts;
        for (const Handle<SceneObject>& part : AndAllChild(root)) {
            const Vector3 at = part->LocalPosition();
            const Vector3 size = part->LocalScale();
            const Quaternion turn = part->LocalRotation();
            std::string line =
                fmt::format("{} at {:.3f} {:.3f} turned {:.3f} {:.3f} sized {:.3f} {:.3f}",
                            part->name, at.x, at.y, turn.w, turn.z, size.x, size.y);
            if (const auto renderer = part->GetComponent<SpriteRenderer>())
                line += fmt::format(" drawing {} in {:.3f} {:.3f} {:.3f} {:.3f} at {}",
                                    renderer->sprite ? renderer->sprite->name : "-",
                                    renderer->color.r, renderer->color.g, renderer->color.b,
                                    renderer->color.a, renderer->sorting.order);
            parts.push_back(std::move(line));
        }
        return parts;
    }
};

TEST_F(PooledShippedBodies, ThatComeBackAfterTheirDestructionTakeTheAwakePoseOfANewOne) {
    // A chip's own icon is put back by the chip as it leaves, so the fruit is not among these.
    for (const std::string name : {"AreaBombGrape", "FruitBomb", "Honey", "Crate", "Hamper"}) {
        SCOPED_TRACE(name);
        const Handle<SlotContentBody> fresh = AssetManager::Emit<SlotContentBody>(name);
        ASSERT_TRUE(fresh);
        auto& freshPlayer = *fresh->Object().GetComponent<ContentAnimator>();
        ASSERT_TRUE(freshPlayer.HasClip("Awake"));
        freshPlayer.RewindEnd("Awake");
        const std::vector<std::string> awake = PoseOf(fresh->Object());

        // A second one plays its destruction to the end and goes to the pool.
        const Handle<SlotContentBody> used = AssetManager::Emit<SlotContentBody>(name);
        ASSERT_NE(used, fresh);
        const RunningRoutine going =
            Kovalt::Run(used->Object().GetComponent<ContentAnimator>()->PlayAndWait("Destroying"));
        for (int frame = 0; frame < 120 && going.IsRunning(); ++frame)
            RunFrames(1);
        ASSERT_FALSE(going.IsRunning());
        ASSERT_NE(PoseOf(used->Object()), awake) << "the destruction moved something";
        used->Kill();
        ASSERT_TRUE(used->IsPooled());

        const Handle<SlotContentBody> back = AssetManager::Emit<SlotContentBody>(name);
        ASSERT_EQ(back, used);
        back->Object().GetComponent<ContentAnimator>()->RewindEnd("Awake");
        EXPECT_EQ(PoseOf(back->Object()), awake);
        fresh->Kill();
        back->Kill();
    }
}

} // namespace
} // namespace KMatchThree
