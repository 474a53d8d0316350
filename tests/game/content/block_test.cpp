/*
 * Checks how blocks occupy, share and leave the slots of a small board, whether they are put in
 * during play, described by the level, hit layer by layer or drawn through a shared body. Boards
 * are built from rows of letters with the last row at the bottom (y = 0), and slots are then
 * looked up by x and y. The tests that hit something open the matching pool first, step the board
 * by hand until the content has gone, and dispose of the pool at the end.
 */
#include "chip_board.h"
#include "framework/contexts/live_context.h"
#include "game/board/content_info.h"
#include "game/board/hit_context.h"
#include "game/board/slot_info.h"
#include "game/gameplay/matching_pool.h"
#include "game/presentation/slot_renderer.h"
#include "game/presentation/slots_body.h"

namespace KMatchThree::ChipTesting {
namespace {

using Blocks = ChipBoard;

TEST_F(Blocks, PutIntoASlotDuringPlayKillTheChipThereAndReleaseTheBlockBefore) {
    Build({"cc", "cc"});
    const auto chip = ChipAt(0, 0);
    const auto first = Put<Block>("block", 0, 0);
    // The board is not stepped in between, so the chip must already be dead when Put returns.
    EXPECT_FALSE(chip->IsAlive());
    EXPECT_EQ(At(0, 0)->GetCurrentContent(), first);

    // One block to a slot: the later one takes the place of the earlier.
    const auto second = Put<Block>("hole", 0, 0);
    EXPECT_EQ(At(0, 0)->GetCurrentContent(), second);
    EXPECT_EQ(At(0, 0)->GetAllContent().size(), 1);
    // What is checked of the replaced block is its link to the slot: it must let go of it, not
    // merely lie under the new one.
    EXPECT_FALSE(first->GetSlotModule()->HasSlot());

    // A big block crushes the chips under every cell that it covers, and takes the place of a
    // block in a cell that it only links.
    const auto others = std::vector{ChipAt(1, 0), ChipAt(0, 1)};
    // This block kills the chip at (1, 1) itself, so that chip is left out of the list that the
    // big block is checked against.
    const auto corner = Put<Block>("block", 1, 1);
    const auto big = Put<BigSimpleBlock>("big", 0, 0);
    for (const auto& other : others)
        EXPECT_FALSE(other->IsAlive());
    EXPECT_FALSE(corner->GetSlotModule()->HasSlot());
    // A size of one tells a real replacement from a big block stacked on the earlier one.
    EXPECT_EQ(At(1, 1)->GetAllContent().size(), 1);
    for (const int2 cell : {int2(0, 0), int2(1, 0), int2(0, 1), int2(1, 1)})
        EXPECT_EQ(At(cell.X(), cell.Y())->GetCurrentContent(), big) << cell.ToString();
}

TEST_F(Blocks, KeepTheChipsThatTheLevelDescribesUnderThem) {
    // A big block described at the bottom left, with chips in three of its cells; the slot to
    // the right is filled before the block's, the one above right after it.
    Build({".c", "cc"}, "straight", [](Level& level) {
        std::vector<std::shared_ptr<SlotInfo>> ordered;
        for (const int2 cell : {int2(1, 0), int2(0, 0), int2(1, 1), int2(0, 1)})
            for (const auto& slot : level.slots)
                if (slot->coordinate == cell)
                    ordered.push_back(slot);
        // The new list replaces the old one whole, so the loop above has to name all four cells of
        // the board, or a slot would be lost.
        level.slots = ordered;
        // Index 1 is the cell (0, 0) in the new order, which already holds a chip from its row.
        level.slots[1]->AddContent(
            std::make_shared<ContentInfo>(LevelContent::GetItem<LevelContent>("big")));
    });
    const auto big = At(0, 0)->GetContent<Block>();
    ASSERT_NE(big, nullptr);
    // The cell (0, 1) is '.' in the rows and has no chip to keep, so it is checked for the block
    // alone.
    for (const int2 cell : {int2(0, 0), int2(1, 0), int2(1, 1)}) {
        const auto chip = ChipAt(cell.X(), cell.Y());
        ASSERT_NE(chip, nullptr) << cell.ToString();
        EXPECT_TRUE(chip->IsAlive());
        EXPECT_EQ(At(cell.X(), cell.Y())->GetCurrentContent(), big) << "the block comes first";
    }
    EXPECT_EQ(At(0, 1)->GetCurrentContent(), big);
}

TEST_F(Blocks, OfLayersLoseOneToEachHitAndGoWithTheLast) {
    Build({"B", "c"});
    const auto block = At(0, 1)->GetContent<SimpleBlock>();
    ASSERT_NE(block, nullptr);
    block->SetLayer(3);
    const auto pool = MatchingPool::Get(*board->GetContext());
    pool->Open();
    std::vector<int> points;
    // All three hits land without a step of the board, so the layer has to drop within Hit itself:
    // 3 becomes 2, 1 and then 0.
    for (int hit = 0; hit < 3; ++hit) {
        points.push_back(At(0, 1)->Hit(
            std::make_shared<HitContext>(*board->GetContext(), At(0, 1), HitReason::Player)));
        EXPECT_EQ(block->Layer(), 2 - hit);
    }
    // A hit that only takes a layer earns 5, and the one that takes the last earns 20.
    EXPECT_THAT(points, testing::ElementsAre(5, 5, 20));
    // The destruction needs steps of the board to finish; the limit makes a block that never goes
    // fail the test instead of hanging it.
    for (int step = 0; step < 100 && block->IsAlive(); ++step)
        board->ForceUpdate();
    EXPECT_FALSE(block->IsAlive());
    EXPECT_EQ(At(0, 1)->GetCurrentContent(), nullptr);
    EXPECT_TRUE(pool->IsEmpty());
    pool->Dispose();
}

TEST_F(Blocks, LikeChipsFreeTheirSlotAsTheirDestructionShowsAndPlainChipsOnlyAtItsEnd) {
    Build({".."});
    const auto crate = Put<Chip>("crate", 0, 0);
    const auto chip = Put<Chip>("chip", 1, 0);
    const auto pool = MatchingPool::Get(*board->GetContext());
    pool->Open();
    for (int x = 0; x < 2; ++x)
        At(x, 0)->Hit(
            std::make_shared<HitContext>(*board->GetContext(), At(x, 0), HitReason::Player));
    bool crateFreedAlive = false;
    bool chipFreedAlive = false;
    for (int step = 0; step < 100 && (crate->IsAlive() || chip->IsAlive()); ++step) {
        board->ForceUpdate();
        // Each flag stays set once a single step has shown the content alive with its cell already
        // without a chip, so the state may last for just one step.
        crateFreedAlive = crateFreedAlive || (crate->IsAlive() && !ChipAt(0, 0));
        chipFreedAlive = chipFreedAlive || (chip->IsAlive() && !ChipAt(1, 0));
    }
    EXPECT_TRUE(crateFreedAlive);
    EXPECT_FALSE(chipFreedAlive);
    EXPECT_FALSE(crate->IsAlive());
    EXPECT_FALSE(chip->IsAlive());
    EXPECT_TRUE(pool->IsEmpty());
    pool->Dispose();
}

TEST_F(Blocks, OfTheLayoutDrawTheirCellsThroughTheOneSlotBodyOfTheirRendererName) {
    Build({"...", "..."});
    const auto first = Put<LayoutBlock>("rail", 0, 0);
    ASSERT_TRUE(first->slotsBody);
    const auto& body = *first->slotsBody;
    EXPECT_EQ(body.Object().name, "Rails");
    EXPECT_EQ(body.Object().Parent(), board->Root().Get());
    const auto second = Put<LayoutBlock>("rail", 2, 1);
    // The address is compared, so an equal but separate body would not do.
    EXPECT_EQ(second->slotsBody.Get(), &body);
    EXPECT_EQ(board->GetContext()->Count<SlotsBody>(), 1);
    ASSERT_TRUE(body.slotRenderer);
    EXPECT_THAT(body.slotRenderer->GetSlots(), testing::ElementsAre(int2(0, 0), int2(2, 1)));
}

// The order counts: x is the outer loop and y the inner one, so a shape of 2 by 3 gives the whole
// column x = 0 before x = 1.
TEST(RectBigShape, CoversColumnsFromTheBottomLeftCell) {
    EXPECT_THAT(RectBigShape(int2(2, 3)).GetCoords(),
                testing::ElementsAre(int2(0, 0), int2(0, 1), int2(0, 2), int2(1, 0), int2(1, 1),
                                     int2(1, 2)));
}

} // namespace
} // namespace KMatchThree::ChipTesting
