/*
 * Checks the falling rules of chips: one test reads a model's settings from text and from the
 * catalogue, the other puts a chip on small boards and asks it which slot comes next. The second
 * test compares two models on the same boards and reads the chip's choice directly, without
 * waiting for it to move there.
 */
#include "../content/chip_board.h"
#include "base/serialization/serializator.h"

namespace KMatchThree::ChipTesting {
namespace {

using ChipPhysics = ChipBoard;

TEST_F(ChipPhysics, ReadTheBounceEntriesOnlyWhileBouncingIsOn) {
    // The text asks for an impulsMax of 1 and a landing radius of 5, yet the model keeps 6 and 0,
    // because bouncing is 0.
    const auto plain = Serializator::FromTextData<ChipPhysic>(
        "{type: KMatchThree.Core.StraightChipPhysic, bouncing: 0, impulsMax: 1, "
        "landBouncing: {radius: 5, force: 5}}");
    EXPECT_EQ(plain->acceleration, 20);
    EXPECT_EQ(plain->speedMax, 17);
    EXPECT_EQ(plain->speedInitial, 4);
    EXPECT_EQ(plain->impulsMax, 6);
    EXPECT_EQ(plain->landBouncing.radius, 0);

    const auto bouncy = Clone(LevelContent::GetItem<ChipPhysic>("bouncy"));
    EXPECT_TRUE(bouncy->bouncing);
    EXPECT_EQ(bouncy->landBouncing.radius, 2);
    EXPECT_EQ(bouncy->landBouncing.force, 3);
}

TEST_F(ChipPhysics, ChooseTheNextSlotStraightOrDiagonally) {
    // Each board's chip at the marked cell; where it falls next with each model. The realistic
    // model slides down-left first, at once past a missing or blocked side, and else only when
    // nothing stands above and no generator feeds the target straight.
    struct Case {
        // Rows are written from the top down while y counts from the bottom, so in {"c", "."} the
        // chip at (0, 1) is the first row. An expected int2::Null means that the chip has nowhere
        // to fall.
        std::vector<std::string> rows;
        int2 chip;
        int2 straight;
        int2 realistic;
    };
    const std::vector<Case> cases{
        {{"c", "."}, {0, 1}, {0, 0}, {0, 0}},
        {{"c.", ".B"}, {0, 1}, {0, 0}, {0, 0}},
        {{"B.", "c.", "B."}, {0, 1}, int2::Null, {1, 0}},
        {{".c.", "BBB", "..."}, {1, 2}, int2::Null, int2::Null},
        {{".c.", "BB.", "..."}, {1, 2}, int2::Null, {2, 1}},
        {{" c", "Bc", ".B"}, {1, 1}, int2::Null, {0, 0}},
        {{" c", ".c", ".B"}, {1, 1}, int2::Null, int2::Null},
        {{"  ", ".c", ".B"}, {1, 1}, int2::Null, {0, 0}},
        {{"   ", ".c.", ".B."}, {1, 1}, int2::Null, {0, 0}},
        {{" c ", ".c.", ".B."}, {1, 1}, int2::Null, int2::Null},
        {{" c ", "BcB", ".B."}, {1, 1}, int2::Null, {0, 0}},
        {{"G ", ".c", ".B"}, {1, 1}, int2::Null, int2::Null},
    };
    for (const auto& physicID : {"straight", "realistic"}) {
        for (const auto& test : cases) {
            Build(test.rows, physicID);
            physic->OnStartGravity();
            const auto chip = ChipAt(test.chip.X(), test.chip.Y());
            ASSERT_NE(chip, nullptr) << testing::PrintToString(test.rows);
            const auto next = chip->GetNextSlot();
            const int2 expected =
                std::string(physicID) == "straight" ? test.straight : test.realistic;
            EXPECT_EQ(next ? next->coordinate : int2::Null, expected)
                << physicID << " " << testing::PrintToString(test.rows);
            // Two models on twelve boards make 24 rounds in one test, so each board is killed
            // before the next Build.
            board->Kill();
        }
    }
}

} // namespace
} // namespace KMatchThree::ChipTesting
