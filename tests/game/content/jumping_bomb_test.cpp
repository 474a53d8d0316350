#include "base/utilities/scene_extensions.h"
#include "framework/bodies/asset_manager.h"
#include "framework/spaces/space.h"
#include "framework/spaces/space_object.h"
#include "framework/spaces/space_time.h"
#include "game/board/slot_module.h"
#include "game/board/slots.h"
#include "game/content/bomb.h"
#include "game/gameplay/puzzle_simulation.h"
#include "game/gameplay/score.h"
#include "game/scripts/collection_goal.h"
#include "jumping_board.h"

namespace KMatchThree::JumpTesting {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// A swap of (2, 0) and (2, 1) lines up three red ones at the foot, the middle one the jumping bomb
// that the tests put there; a blue area bomb stands above it.
const std::vector<std::string> takeOff = {
    "C W N A", //
    "O b Y W", //
    "G P R O", //
    "R R C P", //
};

TEST_F(JumpBoard, RateSlotsByTheirOwnRuleAndWhatTheGoalsStillWant) {
    BuildWith({"R Y _", //
               "b G P", //
               "Y O C"},
              3);
    Place<JumpingColoredBomb>("Hopper", {2, 1}, 0);
    ChipAt({1, 1})->birthDate = mode->matchDate;
    const auto rating = Rating();
    EXPECT_EQ(Rating(), rating) << "one a board";
    rating->Refresh();

    struct Case {
        int2 cell;
        int rating;
    };
    const std::vector<Case> cases{
        {{0, 2}, 0},     {{1, 2}, 10},    // a chip; one that the goal wants
        {{2, 2}, -9999},                  // an empty slot
        {{0, 1}, 1},                      // a bomb
        {{1, 1}, -9999}, {{2, 1}, -9999}, // born in this match; a jumping bomb
        {{0, 0}, 10},
    };
    for (const Case& test : cases) {
        int value = 0;
        EXPECT_TRUE(rating->TryToRate(At(test.cell), value)) << test.cell.ToString();
        EXPECT_EQ(value, test.rating) << test.cell.ToString();
    }
    EXPECT_THAT(Cells(rating->GetTopRated()), UnorderedElementsAre(int2{1, 2}, int2{0, 0}));

    // Claimed slots drop out of the choice, down to the worst ones, and then nothing is left.
    rating->SetBusy(At({1, 2}), true);
    rating->SetBusy(At({1, 2}), true);
    EXPECT_THAT(Cells(rating->GetTopRated()), ElementsAre(int2{0, 0}));
    rating->SetBusy(At({0, 0}), true);
    EXPECT_THAT(Cells(rating->GetTopRated()), ElementsAre(int2{0, 1}));
    for (const auto& [cell, slot] : field->GetSlots()->all)
        rating->SetBusy(slot, true);
    EXPECT_TRUE(rating->GetTopRated().empty());
    rating->SetBusy(At({1, 2}), false);
    EXPECT_FALSE(rating->IsBusy(At({1, 2})));
    EXPECT_THAT(Cells(rating->GetTopRated()), ElementsAre(int2{1, 2}));
}

TEST_F(JumpBoard, WorkOutTheRatingOncePerMatchDate) {
    BuildWith({"R Y", //
               "G P"});
    const auto rating = Rating();
    rating->Refresh();
    ChipAt({0, 0})->Kill();
    rating->Refresh();
    int value = 0;
    ASSERT_TRUE(rating->TryToRate(At({0, 0}), value));
    EXPECT_EQ(value, 0) << "the same match date keeps the table";

    ++mode->matchDate;
    rating->Refresh();
    ASSERT_TRUE(rating->TryToRate(At({0, 0}), value));
    EXPECT_EQ(value, -9999);
}

TEST_F(JumpBoard, LandOnTheOnlyOtherBombAndHitItThere) {
    BuildWith(takeOff);
    const auto jumper = Place<JumpingColoredBomb>("Hopper", {1, 0}, 0);
    const auto bomb = std::dynamic_pointer_cast<Bomb>(ChipAt({1, 2}));
    ASSERT_TRUE(bomb);
    Swipe({2, 0}, {2, 1});
    ASSERT_TRUE(SettleCounting());
    EXPECT_EQ(peakFlights, 1);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targetColours, std::vector{1}) << "the blue bomb, wherever it had fallen to";
    EXPECT_FALSE(bomb->IsAlive());
    EXPECT_FALSE(blasts.empty()) << "the area bomb went off";
    EXPECT_FALSE(jumper->IsAlive());
    EXPECT_TRUE(Rating()->busySlots.empty());
}

TEST_F(JumpBoard, SetOffInOneMatchChooseDifferentGoalChips) {
    // The only two lemons are what the goal wants; the line of three has two jumping bombs.
    BuildWith(
        {
            "C W N A", //
            "O Y W Y", //
            "G P R O", //
            "R R C P", //
        },
        3);
    const auto first = Place<JumpingColoredBomb>("Hopper", {0, 0}, 0);
    const auto second = Place<JumpingColoredBomb>("Hopper", {1, 0}, 0);
    Swipe({2, 0}, {2, 1});
    ASSERT_TRUE(SettleCounting());
    EXPECT_EQ(peakFlights, 2) << "both fly at once";
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_NE(targets[0], targets[1]);
    EXPECT_EQ(targetColours, (std::vector{3, 3}));
    EXPECT_EQ(field->GetContext()->Get<ColorCollectionGoal>()->collected, 2);
    EXPECT_FALSE(first->IsAlive() || second->IsAlive());
}

TEST_F(JumpBoard, TakeOffATenthOfASecondAfterTheyGoWhateverTheBoardsClock) {
    BuildWith(takeOff);
    const auto jumper = Place<JumpingColoredBomb>("Hopper", {1, 0}, 0);
    bool going = false;
    // From the moment it begins to go, the board's time runs at a tenth of the engine's.
    const Subscription slow =
        field->Events()->onStartDestroying.Subscribe([&](SlotContent& content, HitContext*) {
            if (&content != jumper.get())
                return;
            going = true;
            space->time->SetScale(.1f);
        });
    Swipe({2, 0}, {2, 1});
    ASSERT_TRUE(FrameUntil([&] { return going; }, 600));
    // A tenth of a second is six frames; on the slowed clock it would be sixty.
    EXPECT_TRUE(FrameUntil([&] { return Flights() > 0; }, 12));
    space->time->SetScale(1);
    ASSERT_TRUE(SettleCounting());
    EXPECT_EQ(targets.size(), 1u);
}

TEST_F(JumpBoard, WithoutAnimationsStayPutAndStillHitTheTarget) {
    BuildWith(takeOff);
    const auto jumper = Place<JumpingColoredBomb>("Hopper", {1, 0}, 0);
    const auto bomb = ChipAt({1, 2});
    field->SetSimulation(std::make_shared<FastForwardSimulation>());
    bool atHome = false;
    const Subscription home = field->Events()->onHit.Subscribe([&](HitContext& hit) {
        if (hit.reason == HitReason::BombExplosion && hit.Slots().size() == 1)
            atHome = At({1, 0})->GetCurrentContent() == jumper;
    });
    Swipe({2, 0}, {2, 1});
    ASSERT_TRUE(SettleCounting());
    EXPECT_EQ(peakFlights, 0);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_TRUE(atHome) << "it never left its slot";
    EXPECT_FALSE(bomb->IsAlive());
    EXPECT_TRUE(Rating()->busySlots.empty());
}

TEST_F(JumpBoard, WithEverySlotClaimedHitNothing) {
    BuildWith(takeOff);
    const auto jumper = Place<JumpingColoredBomb>("Hopper", {1, 0}, 0);
    const auto bomb = ChipAt({1, 2});
    const auto rating = Rating();
    for (const auto& [cell, slot] : field->GetSlots()->all)
        rating->SetBusy(slot, true);
    Swipe({2, 0}, {2, 1});
    ASSERT_TRUE(SettleCounting());
    EXPECT_EQ(peakFlights, 0);
    EXPECT_TRUE(targets.empty());
    EXPECT_TRUE(blasts.empty());
    EXPECT_TRUE(bomb->IsAlive());
    EXPECT_FALSE(jumper->IsAlive());
    EXPECT_EQ(rating->busySlots.size(), field->GetSlots()->all.size()) << "nobody's claim is lost";
}

TEST_F(JumpBoard, LetGoOfTheirBodyAtTakeOffForGood) {
    BuildWith(takeOff);
    const auto jumper = Place<JumpingColoredBomb>("Hopper", {1, 0}, 0);
    const Handle<SpaceObject> old = jumper->Body().ToHandle();
    ASSERT_TRUE(old);
    Swipe({2, 0}, {2, 1});
    ASSERT_TRUE(FrameUntil([&] { return Flights() > 0; }, 600));
    EXPECT_FALSE(jumper->Body());

    // The pool hands the body on; its new owner's pose must survive the bomb's end.
    const Handle<SpaceObject> reused = AssetManager::Emit<SpaceObject>("Hopper");
    ASSERT_EQ(reused, old);
    const auto icon = GetChildByName(reused->Object(), "Icon");
    icon->SetLocalScale({2, 2, 2});
    ASSERT_TRUE(SettleCounting());
    EXPECT_FALSE(jumper->IsAlive());
    EXPECT_EQ(icon->LocalScale().x, 2);
    EXPECT_TRUE(reused->Object().IsActiveSelf());
    reused->Kill();
}

TEST_F(JumpBoard, MixedWithABombLandAndSetOffAnUnseenCopyThere) {
    // The lemon at (2, 2) is the goal's only one.
    BuildWith(
        {
            "C W N A", //
            "O P Y W", //
            "G b R O", //
            "R C C P", //
        },
        3);
    Recipe("Hopper", "Bomb", "HopMix");
    const auto jumper = Place<JumpingColoredBomb>("Hopper", {1, 0}, 0);
    const auto bomb = ChipAt({1, 1});
    std::vector<std::shared_ptr<Bomb>> copies;
    const Subscription going =
        field->Events()->onStartDestroying.Subscribe([&](SlotContent& content, HitContext*) {
            if (auto* const copy = dynamic_cast<Bomb*>(&content); copy && copy != bomb.get())
                copies.push_back(std::static_pointer_cast<Bomb>(copy->shared_from_this()));
        });
    Swipe({1, 0}, {1, 1});
    ASSERT_TRUE(SettleCounting());
    EXPECT_EQ(peakFlights, 1);
    // The lemon, hit without its points, and then the copy that lands with it.
    EXPECT_THAT(Cells(targets), ElementsAre(int2{2, 2}, int2{2, 2}));
    EXPECT_EQ(targetColours, (std::vector{3, 3}));
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies[0]->BodyName().empty());
    EXPECT_EQ(copies[0]->ColorInfo().ID, 0) << "in the jumping bomb's colour";
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0].back(), At({2, 2})) << "its own slot is the landing slot";
    EXPECT_THAT(Cells(blasts[0]), testing::Contains(int2{3, 3}));
    EXPECT_FALSE(jumper->IsAlive() || bomb->IsAlive());
    EXPECT_TRUE(Rating()->busySlots.empty());
}

TEST_F(JumpBoard, MixedWithABombBookThePartnersPointsOnce) {
    // An area bomb keeps its points for its blast, a line bomb is paid as the mix begins: either
    // way the unseen copy that goes off at the landing slot adds only what its blast destroys.
    for (const std::string partner : {"Bomb", "LineAcross"}) {
        if (field) {
            field->Kill();
            score->Kill();
        }
        targets.clear();
        BuildWith(
            {
                "C W N A", //
                "O P Y W", //
                "G b R O", //
                "R C C P", //
            },
            3);
        Recipe("Hopper", partner, "HopMix");
        Place<JumpingColoredBomb>("Hopper", {1, 0}, 0);
        Place<BombChipBase>(partner, {1, 1}, 1);
        const int before = score->Value();
        // What the copy's blast destroys is worth: not the copy, which shows no body, nor the
        // landing chip, which is hit unpaid.
        int destroyed = 0;
        const Subscription going =
            field->Events()->onStartDestroying.Subscribe([&](SlotContent& content, HitContext*) {
                const auto* const worth = dynamic_cast<const IDestroyable*>(&content);
                if (worth && !content.BodyName().empty() &&
                    !(content.GetSlotModule() && content.GetSlotModule()->Slot() == At({2, 2})))
                    destroyed += worth->ScoreReward();
            });
        Swipe({1, 0}, {1, 1});
        ASSERT_TRUE(SettleCounting());
        ASSERT_EQ(targets.size(), 2u) << partner;
        // The jumping bomb's 50 and its partner's 60, as the catalogue gives them, once each.
        EXPECT_EQ(score->Value() - before, 50 + 60 + destroyed) << partner;
    }
}

} // namespace
} // namespace KMatchThree::JumpTesting
