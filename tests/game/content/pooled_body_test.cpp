#include "chip_board.h"
#include "engine/assets/asset_library.h"
#include "engine/drawing/sprite.h"
#include "engine/drawing/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "framework/bodies/reserve.h"
#include "framework/contexts/live_context.h"
#include "game/board/hit_context.h"
#include "game/gameplay/matching_pool.h"
#include "game/presentation/content_overlay.h"
#include "game/presentation/slot_content_body.h"

namespace KMatchThree::ChipTesting {
namespace {

// Chips whose bodies go back to the pool and serve the next chip of the same body. Bodies play
// their clips only in a running space, which also steps the board.
class PooledBodies : public ChipBoard {
protected:
    PooledBodies() { space->SetEnabled(true); }

    // A plain chip of that colour in the slot, wearing the pooled body.
    std::shared_ptr<SimpleChip> PutPip(int colorID, int x = 0, int y = 0) {
        const auto chip = Clone(LevelContent::GetItem<SimpleChip>("chip"));
        chip->SetBodyName("Pip");
        chip->SetColorInfo(ItemColorInfo::ByID(colorID));
        board->AddContent(chip);
        At(x, y)->AddContent(chip);
        return chip;
    }

    // Runs frames, which step the board in its running space, until the chip is gone; false when
    // that takes too long.
    bool Destroy(const std::shared_ptr<SimpleChip>& chip) {
        const auto pool = MatchingPool::Get(*board->GetContext());
        pool->Open();
        const auto slot = At(0, 0);
        EXPECT_GT(
            slot->Hit(std::make_shared<HitContext>(*board->GetContext(), slot, HitReason::Player)),
            0);
        for (int frame = 0; frame < 120 && chip->IsAlive(); ++frame)
            RunFrames(1);
        pool->Dispose();
        return !chip->IsAlive();
    }

    static SceneObject& Face(const SimpleChip& chip) { return *chip.Body()->Object().Find("Face"); }
    static const SpriteRenderer& FaceRenderer(const SimpleChip& chip) {
        return *Face(chip).GetComponent<SpriteRenderer>();
    }
    static const SpriteRenderer& OverlayRenderer(const SimpleChip& chip) {
        return *chip.Body()->Object().Find("Overlay")->GetComponent<SpriteRenderer>();
    }
};

TEST_F(PooledBodies, OfADestroyedChipShowTheNextChipFreshInItsOwnColour) {
    Build({"."});
    const auto first = PutPip(0);
    ASSERT_TRUE(first->Body().Get());
    ASSERT_NE(dynamic_cast<SlotContentBody*>(first->Body().Get()), nullptr);
    SceneObject& body = first->Body()->Object();
    RunFrames(20);
    EXPECT_EQ(Face(*first).LocalScale().x, 1) << "awake";
    // Selected, with an overlay, and then destroyed: the face ends shrunk away and clear.
    first->OnSelect();
    first->SetOverlay(AssetLibrary::Instance().Find<Sprite>("Green"));
    RunFrames(45);
    EXPECT_GT(Face(*first).LocalScale().x, 1.05f) << "selected";
    EXPECT_GT(OverlayRenderer(*first).color.a, 0);
    ASSERT_TRUE(Destroy(first));
    EXPECT_FALSE(first->Body());
    EXPECT_EQ(body.Find("Face")->LocalScale().x, 0);
    EXPECT_EQ(body.Find("Face")->GetComponent<SpriteRenderer>()->color.a, 0);
    ASSERT_EQ(Reserve::Count(), 1);

    const auto second = PutPip(2);
    ASSERT_TRUE(second->Body());
    EXPECT_EQ(&second->Body()->Object(), &body) << "the body came from the pool";
    EXPECT_EQ(Reserve::Count(), 0);
    // At once it stands where its awake clip begins, seen, and grows in from there.
    EXPECT_EQ(Face(*second).LocalScale().x, .5f);
    EXPECT_EQ(FaceRenderer(*second).color.a, 1);
    RunFrames(20);
    EXPECT_EQ(Face(*second).LocalScale().x, 1);
    EXPECT_EQ(FaceRenderer(*second).color.a, 1);
    ASSERT_TRUE(FaceRenderer(*second).sprite);
    EXPECT_EQ(FaceRenderer(*second).sprite->name, "Blue");
    EXPECT_EQ(OverlayRenderer(*second).sprite, nullptr);
    EXPECT_EQ(OverlayRenderer(*second).color.a, 0);
    EXPECT_EQ(body.GetComponent<SlotContentBody>()->Item(), second);
    // Nothing of the first chip's selection plays on.
    RunFrames(45);
    EXPECT_EQ(Face(*second).LocalScale().x, 1);
}

TEST_F(PooledBodies, ThatComeBackWhileNothingMayPlayAreStillSeen) {
    Build({"."});
    const auto first = PutPip(0);
    RunFrames(20);
    ASSERT_TRUE(Destroy(first));

    // Animations are off, so the awake clip never plays: the pose it begins with is all there is.
    struct Still : PuzzleSimulation {
        bool AllowSounds() const override { return true; }
        bool AllowAnimations() const override { return false; }
        bool AllowEffects() const override { return true; }
        bool AllowToWait() const override { return true; }
        bool AllowBodies() const override { return true; }
    };
    board->SetSimulation(std::make_shared<Still>());
    const auto second = PutPip(1);
    ASSERT_TRUE(second->Body());
    EXPECT_TRUE(second->Body()->LeaseCount() > 0) << "from the pool";
    RunFrames(20);
    EXPECT_EQ(Face(*second).LocalScale().x, .5f);
    EXPECT_EQ(FaceRenderer(*second).color.a, 1);
    EXPECT_EQ(FaceRenderer(*second).sprite->name, "Green");
}

TEST_F(PooledBodies, KeepNoWobbleOfTheirLastChipUnderTheNext) {
    Build({"."}, "bouncy");
    // Held on to, as a blast's records hold the chips that it hit.
    const auto first = PutPip(0);
    RunFrames(20);
    first->AddImpuls({3, 0});
    RunFrames(2);
    SceneObject& icon = *first->Body()->Object().Find("Icon");
    ASSERT_NE(icon.LocalPosition().x, 0) << "it wobbles";
    first->Kill();

    const auto second = PutPip(1);
    ASSERT_EQ(second->Body()->Object().Find("Icon"), &icon);
    for (int frame = 0; frame < 10; ++frame) {
        RunFrames(1);
        EXPECT_EQ(icon.LocalPosition(), Vector3()) << frame;
    }
}

} // namespace
} // namespace KMatchThree::ChipTesting
