#include "base/serialization/serializator.h"
#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/slot.h"
#include "game/board/slot_info.h"
#include "game/board/slot_module.h"
#include "game/content/chip.h"
#include "game/content/teleport.h"
#include "tests/support/board_game.h"

#include <gmock/gmock.h>

namespace KMatchThree::TeleportTesting {
namespace {

constexpr auto items = R"(
    {type: KMatchThree.Core.Teleport, ID: Portal},
    {type: KMatchThree.Core.SimpleBlock, ID: Wall})";

std::shared_ptr<ContentInfo> Design(const std::string& id) {
    return std::make_shared<ContentInfo>(LevelContent::GetItem<LevelContent>(id));
}

// The first and the third column fall into teleports at their feet; the second is full, and the
// last two hold a move that the board keeps, so that it is never shuffled.
const std::vector<std::string> full{"PROGB", "_B_YG", "_G_RY", "_R_BY"};

class Teleports : public BoardGame {
protected:
    Teleports() : BoardGame(items) {}

    // A teleport in each source slot, all sending to the target.
    static std::function<void(Level&)> Portals(std::vector<int2> sources, int2 target) {
        return [sources, target](Level& level) {
            for (const auto& slot : level.slots)
                if (std::ranges::find(sources, slot->coordinate) != sources.end()) {
                    auto portal = Design("Portal");
                    portal->GetVariable<CoordinateVariable>()->value = target;
                    slot->AddContent(portal);
                }
        };
    }

    void Build(const std::vector<std::string>& rows, std::vector<int2> sources, int2 target) {
        BoardGame::Build(rows, {.generators = false, .adjust = Portals(sources, target)});
        ASSERT_TRUE(Settle());
    }

    std::shared_ptr<Teleport> PortalAt(int2 cell) const { return At(cell)->GetContent<Teleport>(); }
};

TEST_F(Teleports, SendAChipThatSettlesInTheirSlotOnToFallFromTheTarget) {
    Build({"P_OGB", "___YG", "_G_RY", "_R_BY"}, {{0, 0}}, {1, 3});
    EXPECT_EQ(ColourAt({1, 2}), 4) << "the grape fell on from the target";
    EXPECT_EQ(ChipAt({0, 0}), nullptr);
    EXPECT_EQ(ChipAt({1, 3}), nullptr);
    EXPECT_FALSE(PortalAt({0, 0})->requested);
}

TEST_F(Teleports, HoldAChipWhileTheTargetIsFullAndSendItWhenTheTargetEmpties) {
    Build(full, {{0, 0}}, {1, 3});
    const auto grape = ChipAt({0, 0});
    ASSERT_TRUE(grape && grape->ID() == "Fruit");
    EXPECT_EQ(ChipAt({2, 0})->ColorInfo().ID, 5) << "the other column has no teleport";
    Frame(10);
    EXPECT_EQ(ChipAt({0, 0}), grape);

    // A chip still half a cell away waits; one within 0.14 goes in the same step.
    grape->SetLocalPosition({0, .5f});
    ChipAt({1, 3})->Kill();
    Frame(5);
    EXPECT_EQ(ChipAt({0, 0}), grape);
    EXPECT_TRUE(PortalAt({0, 0})->requested);
    grape->SetLocalPosition({0, .1f});
    Frame();
    EXPECT_EQ(ChipAt({1, 3}), grape);
    EXPECT_EQ(grape->LocalPosition(), Vector2()) << "it stands at the target's centre";
    EXPECT_EQ(ChipAt({0, 0}), nullptr);
    EXPECT_FALSE(PortalAt({0, 0})->requested);
}

TEST_F(Teleports, OnOneTargetLoseNoChip) {
    Build(full, {{0, 0}, {2, 0}}, {1, 3});
    const auto grape = ChipAt({0, 0});
    const auto orange = ChipAt({2, 0});
    // Both are still arriving when the target empties, and both reach their centres at once.
    grape->SetLocalPosition({0, .5f});
    orange->SetLocalPosition({0, .5f});
    ChipAt({1, 3})->Kill();
    Frame(3);
    grape->SetLocalPosition({0, .1f});
    orange->SetLocalPosition({0, .1f});
    Frame();
    const auto sent = ChipAt({1, 3});
    ASSERT_TRUE(sent == grape || sent == orange);
    const auto kept = sent == grape ? orange : grape;
    const int2 home = kept == grape ? int2(0, 0) : int2(2, 0);
    EXPECT_EQ(ChipAt(home), kept) << "the second waits in its own slot";
    EXPECT_TRUE(kept->IsAlive());
    EXPECT_EQ(kept->GetSlotModule()->Slot(), At(home));

    // The next chip to leave the target makes room for the one that waited.
    sent->Kill();
    kept->SetLocalPosition({});
    Frame(2);
    EXPECT_EQ(ChipAt({1, 3}), kept);
    EXPECT_EQ(ChipAt(home), nullptr);
}

TEST_F(Teleports, FedFromAboveAndSharingOneTargetFillEveryCellAndLoseNoChip) {
    // Two columns fall into teleports that both send to the head of a lower column between them.
    // Their chips settle in both entrances at the same step, and generators refill the columns.
    BoardGame::Build({"? . ? G B", "_ . _ Y G", ". _ . R Y", ". _ . B Y"},
                     {.adjust = Portals({{0, 2}, {2, 2}}, {1, 1})});
    ASSERT_TRUE(Settle()) << Report();
    EXPECT_THAT(Grid(), testing::Each(testing::Not(testing::HasSubstr("_"))))
        << testing::PrintToString(Grid());
    // Every chip lies in the one slot that holds it, and none was lost on the way: the ten that
    // the level placed are all there, beside the four made as they moved down.
    const auto chips = Chips();
    EXPECT_EQ(chips.size(), 14U);
    for (const auto& chip : chips) {
        ASSERT_TRUE(chip->GetSlotModule() && chip->GetSlotModule()->Slot());
        EXPECT_EQ(chip->GetSlotModule()->Slot()->GetContent<Chip>(), chip);
    }
    EXPECT_EQ(std::ranges::count(chips, SlotContent::EmitType::Generated, &Chip::emitType), 4);
}

struct Interruption {
    const char* what;
    std::function<void(Teleports&, const std::shared_ptr<Chip>&)> act;
    bool chipStays;
};

TEST_F(Teleports, WeighTheRequestAnewWhenTheWaitIsInterrupted) {
    const std::vector<Interruption> interruptions{
        {"the chip is destroyed", [](Teleports&, const auto& chip) { chip->Kill(); }, false},
        {"another chip fills the target",
         [](Teleports& test, const auto&) { test.At({1, 3})->AddContent(test.ChipAt({3, 3})); },
         true},
        {"the chip leaves for another slot",
         [](Teleports& test, const auto& chip) { test.At({0, 1})->AddContent(chip); }, false},
    };
    for (const Interruption& interruption : interruptions) {
        NewSpace();
        Build(full, {{0, 0}}, {1, 3});
        const auto grape = ChipAt({0, 0});
        grape->SetLocalPosition({0, .5f});
        ChipAt({1, 3})->Kill();
        Frame(2);
        interruption.act(*this, grape);
        const auto inTarget = ChipAt({1, 3});
        grape->SetLocalPosition({});
        Frame(2);
        EXPECT_EQ(ChipAt({1, 3}), inTarget) << interruption.what;
        EXPECT_EQ(ChipAt({0, 0}) == grape, interruption.chipStays) << interruption.what;
        EXPECT_FALSE(PortalAt({0, 0})->requested) << interruption.what;
    }
}

TEST_F(Teleports, StayInertWithoutATargetSlotAndDropARequestForABlock) {
    for (const int2 target : {int2::Null, int2(9, 9)}) {
        NewSpace();
        Build({"P_OGB", "___YG", "_G_RY", "_R_BY"}, {{0, 0}}, target);
        EXPECT_EQ(ChipAt({0, 0})->ColorInfo().ID, 4) << target.ToString();
        EXPECT_EQ(PortalAt({0, 0})->targetSlot, nullptr);
    }

    // A block that comes into the source raises a request, which is dropped.
    NewSpace();
    Build({"__OGB", "___YG", "_G_RY", "_R_BY"}, {{0, 0}}, {1, 3});
    const auto wall = Clone(LevelContent::GetItem<SlotContent>("Wall"));
    field->AddContent(wall);
    At({0, 0})->AddContent(wall);
    EXPECT_TRUE(PortalAt({0, 0})->requested);
    Frame(3);
    EXPECT_FALSE(PortalAt({0, 0})->requested);
    EXPECT_EQ(At({1, 3})->GetCurrentContent(), nullptr);
    EXPECT_EQ(At({0, 0})->GetCurrentContent(), wall);
}

} // namespace
} // namespace KMatchThree::TeleportTesting
