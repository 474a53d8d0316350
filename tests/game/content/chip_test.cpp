#include "base/utilities/log.h"
#include "chip_board.h"
#include "engine/drawing/sprite.h"
#include "engine/scene/scene_object.h"
#include "framework/contexts/live_context.h"
#include "framework/spaces/space_object.h"
#include "game/presentation/content_overlay.h"
#include "game/scripts/level_script.h"

namespace KMatchThree::ChipTesting {
namespace {

using testing::IsEmpty;

using ChipFalls = ChipBoard;

// Keeps the texts of the errors logged.
struct ErrorNotes : KDebug::ILogger {
    void OnLogMessage(const KDebug::IMessage& message) override {
        if (dynamic_cast<const KDebug::ErrorMessage*>(&message))
            errors.push_back(message.Head());
    }

    std::vector<std::string> errors;
};

TEST_F(ChipFalls, FallToTheLowestFreeSlotAndRestAtItsCentreWithoutHoldingALock) {
    Build({"c", ".", ".", "."});
    const auto chip = ChipAt(0, 3);
    chip->StartSimulation();
    EXPECT_TRUE(chip->IsSimulating());
    EXPECT_TRUE(chip->IsFalling());

    // The chip is at its last slot at once, and its body follows the slots that it passed.
    board->ForceUpdate();
    EXPECT_EQ(ChipAt(0, 0), chip);
    EXPECT_EQ(ChipAt(0, 3), nullptr);
    float highest = chip->Position().y;
    int steps = 1;
    for (; steps < 300 && (chip->IsFalling() || chip->LocalPosition() != Vector2()); ++steps) {
        board->ForceUpdate();
        EXPECT_LE(chip->Position().y, highest) << "a falling chip never rises";
        highest = chip->Position().y;
    }
    ASSERT_LT(steps, 300);
    EXPECT_EQ(chip->Position(), At(0, 0)->Position());
    EXPECT_FALSE(chip->toLand) << "it has landed";
    EXPECT_THAT(chip->FallingPath(), IsEmpty());
    EXPECT_THAT(Locker()->lockedSlots, IsEmpty());

    // At rest it idles until gravity ends its simulation.
    board->ForceUpdate();
    EXPECT_TRUE(chip->IsSimulating());
    StopAll();
    EXPECT_FALSE(chip->IsSimulating());
}

TEST_F(ChipFalls, WaitBeforeAWaypointThatAnotherChipHolds) {
    Build({"c", ".", ".", "."});
    const auto chip = ChipAt(0, 3);
    chip->StartSimulation();
    board->ForceUpdate();
    // Another chip holds the cell that this one would pass next to last: it waits in the cell
    // before.
    const auto held = At(0, 1);
    ASSERT_TRUE(Locker()->Lock(held));
    for (int step = 0; step < 120; ++step) {
        board->ForceUpdate();
        ASSERT_GE(chip->Position().y, At(0, 2)->Position().y) << step;
    }
    EXPECT_EQ(chip->Position(), At(0, 2)->Position());
    EXPECT_TRUE(chip->IsFalling());
    Locker()->Unlock(held);
    EXPECT_TRUE(Settle());
    EXPECT_EQ(chip->Position(), At(0, 0)->Position());
    EXPECT_THAT(Locker()->lockedSlots, IsEmpty());
}

TEST_F(ChipFalls, CatchingUpWithASlowerOneWaitAndStartAgainFromTheInitialSpeed) {
    Build({"c", ".", ".", ".", ".", ".", "c", ".", ".", "."});
    const auto upper = ChipAt(0, 9);
    const auto lower = ChipAt(0, 3);
    // The upper one is at speed and a cell above the lower one when that starts from rest.
    upper->StartSimulation();
    for (int step = 0; step < 300 && upper->Position().y > At(0, 5)->Position().y; ++step)
        board->ForceUpdate();
    lower->StartSimulation();
    const float dt = 1.f / 60;
    std::vector<float> moves;
    for (int step = 0; step < 300; ++step) {
        const float before = upper->Position().y;
        board->ForceUpdate();
        if (upper->IsFalling())
            moves.push_back(before - upper->Position().y);
    }
    const auto wait = std::ranges::find(moves, 0.f);
    ASSERT_NE(wait, moves.end()) << "the upper chip must wait for the cell that the lower holds";
    // Once the cell is free it goes on with the rest of the interrupted step, and from the next
    // step on it falls at the initial speed again.
    const auto resume =
        std::ranges::find_if(wait, moves.end(), [](float move) { return move > 0; });
    ASSERT_GT(std::distance(resume, moves.end()), 1) << "it has not started again";
    EXPECT_FLOAT_EQ(resume[1], (physic->speedInitial + physic->acceleration * dt) * dt);

    EXPECT_EQ(ChipAt(0, 0), lower);
    EXPECT_EQ(ChipAt(0, 1), upper);
    EXPECT_EQ(lower->Position(), At(0, 0)->Position());
    EXPECT_EQ(upper->Position(), At(0, 1)->Position());
    EXPECT_THAT(Locker()->lockedSlots, IsEmpty());
}

TEST_F(ChipFalls, WhoseSlotIsTakenAwayEndTheirSimulationAndFreeTheirLocks) {
    Build({"c", ".", ".", "."});
    const auto chip = ChipAt(0, 3);
    chip->StartSimulation();
    for (int step = 0; step < 5; ++step)
        board->ForceUpdate();
    ASSERT_TRUE(chip->IsFalling());
    ASSERT_THAT(Locker()->lockedSlots, testing::Not(IsEmpty()));

    At(0, 0)->RemoveContent(chip);
    board->ForceUpdate();
    board->ForceUpdate();
    EXPECT_FALSE(chip->IsSimulating()) << "gravity would wait for it for ever";
    EXPECT_FALSE(chip->IsFalling());
    EXPECT_THAT(chip->FallingPath(), IsEmpty());
    EXPECT_THAT(Locker()->lockedSlots, IsEmpty());

    chip->Kill();
    // A chip that comes in its place falls through the cells that the lost one had reserved.
    const auto next = Put<Chip>("chip", 0, 3);
    EXPECT_TRUE(Settle(300));
    EXPECT_EQ(ChipAt(0, 0), next);
}

TEST_F(ChipFalls, WithoutAnimationsReachTheCentreInOneMoveAndStillLand) {
    Build({"c", ".", ".", ".", "B", "."});
    // Fast forward: nothing is shown.
    struct Fast : PuzzleSimulation {
        bool AllowSounds() const override { return false; }
        bool AllowAnimations() const override { return false; }
        bool AllowEffects() const override { return false; }
        bool AllowToWait() const override { return false; }
        bool AllowBodies() const override { return false; }
    };
    board->SetSimulation(std::make_shared<Fast>());
    const auto chip = ChipAt(0, 5);
    chip->StartSimulation();
    for (int step = 0; step < 4; ++step)
        board->ForceUpdate();
    EXPECT_EQ(chip->Position(), At(0, 2)->Position());
    EXPECT_FALSE(chip->toLand);
    EXPECT_FALSE(chip->IsFalling());
    // The cells that the one long move passed over are no waypoints any more: the next fall
    // would wait for ever on the chip's own reservation.
    EXPECT_THAT(chip->FallingPath(), IsEmpty());
    EXPECT_THAT(Locker()->lockedSlots, IsEmpty());

    const auto block = At(0, 1)->GetContent<Block>();
    block->Kill();
    board->GetSlots()->Bake();
    for (int step = 0; step < 4; ++step)
        board->ForceUpdate();
    EXPECT_EQ(chip->Position(), At(0, 0)->Position());
    EXPECT_FALSE(chip->IsFalling());
}

TEST_F(ChipFalls, WithoutPhysicsRestAtTheirCentreAtOnceInsteadOfCreepingForEver) {
    Build({"."});
    board->RemoveContent(*physic);
    const auto chip = Put<Chip>("chip", 0, 0);
    ASSERT_EQ(chip->Physic(), nullptr);
    chip->SetLocalPosition({.3f, 0});
    chip->StartSimulation();
    for (int step = 0; step < 4; ++step)
        board->ForceUpdate();
    EXPECT_EQ(chip->LocalPosition(), Vector2());
    EXPECT_FALSE(chip->IsFalling());
}

TEST(SlotLocker, ReservesEachSlotOnceAndLetsALockingWaitStepByStep) {
    const auto slot = GameEntity::New<Slot>();
    Chip::SlotLocker locker;
    EXPECT_TRUE(locker.Lock(slot));
    EXPECT_FALSE(locker.Lock(slot));
    EXPECT_FALSE(locker.Lock(nullptr));
    const Routine locking = locker.Locking(slot);
    EXPECT_TRUE(locking.Step());
    EXPECT_TRUE(locking.Step());
    locker.Unlock(slot);
    EXPECT_FALSE(locking.Step()) << "it takes the slot as soon as it is free";
    EXPECT_TRUE(locker.IsLocked(*slot));
    EXPECT_EQ(locker.lockedSlots.size(), 1);
}

TEST_F(ChipFalls, StopAtObstaclesAndPassHoles) {
    const std::vector<std::pair<std::vector<std::string>, int2>> cases{
        {{"c", "B", "."}, int2(0, 2)},
        {{"c", "H", "."}, int2(0, 0)},
        {{"c", "H", "H", "."}, int2(0, 0)},
        {{"c", ".", "H", "B", "."}, int2(0, 3)},
    };
    for (const auto& [rows, rest] : cases) {
        Build(rows);
        const auto chip = ChipAt(0, static_cast<int>(rows.size()) - 1);
        chip->GravityReaction();
        EXPECT_EQ(ChipAt(rest.X(), rest.Y()), chip) << rows.size();
        EXPECT_TRUE(chip->IsStable());
        board->Kill();
    }
}

TEST_F(ChipFalls, TearALoopOfFallingDirectionsWhereTheyMeetItForGood) {
    Build({".", "c"});
    // The lower slot falls up into the upper one, which falls back down.
    At(0, 0)->falling[Side::Top] = At(0, 1);
    At(0, 0)->falling.erase(Side::Bottom);
    const auto chip = ChipAt(0, 0);
    const auto notes = std::make_shared<ErrorNotes>();
    KDebug::Log::AddLogger(notes);
    EXPECT_TRUE(chip->GravityReaction());
    EXPECT_EQ(ChipAt(0, 1), chip);
    EXPECT_THAT(At(0, 1)->falling, IsEmpty());
    EXPECT_FALSE(chip->GravityReaction());

    // It stays torn when the falling targets are computed again.
    board->GetSlots()->Bake();
    EXPECT_FALSE(chip->GravityReaction());
    KDebug::Log::RemoveLogger(notes);
    EXPECT_EQ(ChipAt(0, 1), chip);
    EXPECT_THAT(notes->errors,
                testing::ElementsAre("Slots directions are in the loop. Try to not make loops "
                                     "with the Gravitation extension.The loop will be torn in "
                                     "this place."));
}

TEST_F(ChipFalls, ThatLandWithBouncingOnPushTheirNeighbours) {
    Build({"c.", "..", "c."}, "bouncy");
    // A body with an icon, which is what wobbles.
    const auto neighbour = ChipAt(0, 0);
    SceneObject& object = SceneObject::Create("Chip", space->Root().Get());
    SceneObject& icon = SceneObject::Create("Icon", &object);
    neighbour->SetBody(&object.AddComponent<SpaceObject>());
    board->RemoveContent(*neighbour);
    board->AddContent(neighbour);
    At(0, 0)->AddContent(neighbour);

    const auto faller = ChipAt(0, 2);
    faller->GravityReaction();
    EXPECT_EQ(ChipAt(0, 1), faller);
    faller->StartSimulation();
    for (int step = 0; step < 300 && faller->toLand; ++step)
        board->ForceUpdate();
    ASSERT_FALSE(faller->toLand);
    EXPECT_LT(neighbour->Impuls().y, 0) << "pushed away from the landing chip, downward";
    EXPECT_LE(std::hypot(neighbour->Impuls().x, neighbour->Impuls().y), physic->impulsMax);

    // The wobble runs on the level space's core and dies out.
    for (int step = 0; step < 2000 && neighbour->Impuls() != Vector2(); ++step) {
        space->coroutine.Update(CoroutineCore::Loop::Update);
        board->ForceUpdate();
    }
    EXPECT_EQ(neighbour->Impuls(), Vector2());
    // Its last step puts the icon back in place.
    space->coroutine.Update(CoroutineCore::Loop::Update);
    EXPECT_EQ(icon.LocalPosition(), Vector3());

    // Cut to the longest impulse, 6, and then stepped once as the wobble starts: the icon moves by
    // 6 dt (1 - dt), and the impulse loses dt of itself, 90 dt of the offset, and then 6 dt.
    neighbour->AddImpuls({100, 0});
    const float dt = 1.f / 60;
    const float offset = 6 * dt * (1 - dt);
    EXPECT_FLOAT_EQ(icon.LocalPosition().x, offset);
    EXPECT_FLOAT_EQ(neighbour->Impuls().x, (6 - 6 * dt - offset * 90 * dt) * (1 - 6 * dt));
    EXPECT_EQ(neighbour->Impuls().y, 0);
}

TEST_F(ChipFalls, ThatArePlainShowAnOverlayThroughTheirBody) {
    Build({"c"});
    const auto chip = std::dynamic_pointer_cast<SimpleChip>(ChipAt(0, 0));
    ASSERT_NE(chip, nullptr);
    const auto sprite = std::make_shared<Sprite>();
    chip->SetOverlay(sprite);

    SceneObject& object = SceneObject::Create("Chip", space->Root().Get());
    auto& overlay = SceneObject::Create("Overlay", &object).AddComponent<ContentOverlay>();
    chip->SetBody(&object.AddComponent<SpaceObject>());
    chip->SetOverlay(sprite);
    EXPECT_EQ(overlay.Overlay(), sprite);
    chip->SetOverlay(nullptr);
    EXPECT_EQ(overlay.Overlay(), nullptr);
}

TEST_F(ChipFalls, ThatArePlainWearTheBodyThatTheLevelScriptNames) {
    const auto script = std::make_shared<LevelScriptBase>();
    script->chipBody = "Berry";
    space->GetContext()->SetArgument(script);
    Build({"c."});
    const auto chip = ChipAt(0, 0);
    EXPECT_EQ(chip->BodyName(), "Berry");
    ASSERT_TRUE(chip->Body());
    EXPECT_EQ(chip->Body()->Object().name, "Berry");
    EXPECT_EQ(Put<Chip>("crate", 1, 0)->BodyName(), "") << "only plain chips take it";

    // Without a name the catalogue's body stays.
    script->chipBody.clear();
    const auto copy = Clone(LevelContent::GetItem<SimpleChip>("chip"));
    copy->SetBodyName("Berry");
    board->AddContent(copy);
    EXPECT_EQ(copy->BodyName(), "Berry");
    script->chipBody = "Plum";
    EXPECT_EQ(Put<SimpleChip>("chip", 1, 0)->BodyName(), "Plum");
}

TEST_F(ChipFalls, OfEveryColourTakeTheUniversalOneOnTheBoard) {
    Build({"."});
    const auto candy = GameEntity::New<CoconutCandy>();
    candy->SetColorInfo(ItemColorInfo::ByID(3));
    board->AddContent(candy);
    EXPECT_EQ(candy->ColorInfo(), ItemColorInfo::Universal);
}

} // namespace
} // namespace KMatchThree::ChipTesting
