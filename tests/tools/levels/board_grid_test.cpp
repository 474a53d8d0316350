/*
 * Fills levels from boards drawn as rows of letters, and compares the slots, contents and
 * extensions that come out with short texts. Filled makes the level, and Slots writes it down in
 * the order of its slots, so the order of the expected lists counts too. Rows are drawn from the
 * top while y counts up from the bottom, so in a board of three rows the first has y = 2. Boards
 * that cannot be built must raise a GridError that names the row and the grid.
 */
#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/level.h"
#include "game/board/slot_info.h"
#include "tests/support/game_test.h"
#include "tools/levels/board_grid.h"

#include <gmock/gmock.h>

namespace KMatchThree::Levels {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Grids : public GameTest {
protected:
    // A GridError from Fill passes through to the test.
    static Level Filled(BoardGrid grid) {
        Level level;
        grid.Fill(level);
        return level;
    }

    // Each slot as "x,y" and its contents, each an ID with its design: a colour letter, '?' for
    // one still to be chosen, or a number of layers.
    static std::vector<std::string> Slots(const Level& level) {
        std::vector<std::string> slots;
        for (const auto& slot : level.slots) {
            // The contents follow in the order in which the slot holds them, so a coat shows after
            // what it covers: "0,1 Crate:2 Honey:1".
            std::string text =
                std::to_string(slot->coordinate.X()) + ',' + std::to_string(slot->coordinate.Y());
            for (const auto& entry : slot->Content()) {
                text += ' ' + entry->ID();
                // A colour's ID is an index into the grid's colour letters, and is read just when
                // the colour is known.
                if (const auto colour = entry->GetVariable<ColoredVariable>())
                    text += ':' + std::string(1, colour->info.type == ItemColor::Known
                                                     ? BoardGrid::colours[colour->info.ID]
                                                     : '?');
                if (const auto layers = entry->GetVariable<LayeredVariable>())
                    text += ':' + std::to_string(layers->count);
                if (const auto target = entry->GetVariable<CoordinateVariable>())
                    text += ':' + target->value.ToString();
            }
            slots.push_back(text);
        }
        return slots;
    }
};

TEST_F(Grids, FillEveryKindOfCellTopRowFirstWithTheCoatsOverTheirSlots) {
    // The hamper stands at the lower left of the two by two cells that it covers. Both '#' and '_'
    // may lie under it, and both come out as empty slots.
    const Level level = Filled({.rows = {"R b # _", "2 ? H #", "_ _ _ ."},
                                .coats = {". . . .", "1 3 . .", ". . . ."},
                                .generators = BoardGrid::Generators::None});
    EXPECT_EQ(level.size, int2(4, 3));
    // Eleven slots from twelve cells, as the '.' at the lower right makes none.
    EXPECT_THAT(Slots(level),
                ElementsAre("0,2 Fruit:R", "1,2 Bomb:B", "2,2", "3,2", "0,1 Crate:2 Honey:1",
                            "1,1 Fruit:? Honey:3", "2,1 Hamper", "3,1", "0,0", "1,0", "2,0"));
}

TEST_F(Grids, PutSpecialChipsInPlaceOfTheFruitUnderThemInItsColourOrADrawnOne) {
    // A '.' among the specials leaves the cell as the board has it, so the green and the yellow
    // fruit stay.
    const Level level = Filled({.rows = {"R ? G B", "? ? Y ?", "P O ? ?"},
                                .specials = {"* * . ^", "^ j . n", "- | & k"},
                                .generators = BoardGrid::Generators::None});
    // A special over a letter keeps that colour, and one over a '?' keeps it open. The jar, the
    // coconut and the chocolate bomb carry no colour.
    EXPECT_THAT(Slots(level),
                ElementsAre("0,2 Bomb:R", "1,2 Bomb:?", "2,2 Fruit:G", "3,2 Jump:B", "0,1 Jump:?",
                            "1,1 JumpJar", "2,1 Fruit:Y", "3,1 Coconut", "0,0 LineAcross:P",
                            "1,0 LineDown:O", "2,0 Chocolate:?", "3,0 ChocolateBomb"));
}

TEST_F(Grids, PutGeneratorsOverTheTopRowOrOverTheTopOfEveryColumn) {
    const std::vector<std::string> rows = {"? . ?", "? ? .", ". ? ?"};
    const auto generated = [&](BoardGrid::Generators generators) {
        std::vector<std::string> cells;
        // Each slot here starts with one fruit, so a second entry can only be a generator. The
        // loop keeps the temporary level alive, because it binds to a member of it.
        for (const auto& slot : Filled({.rows = rows, .generators = generators}).slots)
            if (slot->Content().size() > 1)
                cells.push_back(slot->coordinate.ToString());
        return cells;
    };
    // The hole at the top of the middle column gets nothing, and the slot under it is not in the
    // top row.
    EXPECT_THAT(generated(BoardGrid::Generators::TopRow), ElementsAre("(0, 2)", "(2, 2)"));
    // A hole above a slot starts a column of its own.
    EXPECT_THAT(generated(BoardGrid::Generators::ColumnTops),
                ElementsAre("(0, 2)", "(2, 2)", "(1, 1)", "(2, 0)"));
    EXPECT_THAT(generated(BoardGrid::Generators::None), ElementsAre());
}

TEST_F(Grids, SendEveryTeleportToTheCellOfItsLowercaseLetterWhichNoGeneratorFeeds) {
    // The 'A' in the middle row lies at (0, 1), and its exit 'a' in the last row at (2, 0).
    const Level level = Filled({.rows = {"? . ?", "? . .", "? . ?"},
                                .teleports = {". . .", "A . .", ". . a"},
                                .generators = BoardGrid::Generators::ColumnTops});
    // The slot at (2, 0) has a hole above it and would be the top of a column, but the teleport
    // feeds it. The one at (0, 0) lies under another slot and needs no generator either.
    EXPECT_THAT(Slots(level),
                ElementsAre("0,2 Fruit:? Generator", "2,2 Fruit:? Generator",
                            "0,1 Fruit:? Teleport:(2, 0)", "0,0 Fruit:?", "2,0 Fruit:?"));
}

// One board with the cells where generators must appear, written as (x, y) in the order of the
// slots. An empty gravity or walls stands for a board without that grid.
struct Flow {
    std::vector<std::string> rows;
    std::vector<std::string> gravity;
    std::vector<std::string> walls;
    std::vector<std::string> generators;
};

TEST_F(Grids, PutGeneratorsWhereFruitEntersAColumnOrARowAsGravityAndWallsLeadIt) {
    // In the third flow, fruit enters at (0, 1), drops to (0, 0) and runs right to (2, 0). That
    // last slot falls down and has a hole above, yet it is fed from its side and gets no
    // generator. In the fourth, the '-' cuts (0, 0) off from (0, 1), hence the extra generator
    // below it.
    const std::vector<Flow> flows = {
        // A row that falls to the left is fed from its right end, and one that falls up from below.
        {{"? ? ?"}, {"< < <"}, {}, {"(2, 0)"}},
        {{"?", "?"}, {"^", "^"}, {}, {"(0, 0)"}},
        // A column that pours into a row feeds the whole row.
        {{"? . .", "? ? ?"}, {"v . .", "> > v"}, {}, {"(0, 1)"}},
        // A wall across a column starts it anew; one beside it changes nothing.
        {{"? ?", "? ?", "? ?"}, {}, {". .", "- |", ". ."}, {"(0, 2)", "(1, 2)", "(0, 0)"}},
        // A wall that stops a row starts it anew as well.
        {{"? ? ?"}, {"< < <"}, {". | ."}, {"(0, 0)", "(2, 0)"}},
    };
    for (const Flow& flow : flows) {
        std::vector<std::string> generated;
        // Looks for the generator by its ID, whatever else the slot holds.
        for (const auto& slot : Filled({.rows = flow.rows,
                                        .walls = flow.walls,
                                        .gravity = flow.gravity,
                                        .generators = BoardGrid::Generators::ColumnTops})
                                    .slots)
            if (std::ranges::any_of(slot->Content(),
                                    [](const auto& entry) { return entry->ID() == "Generator"; }))
                generated.push_back(slot->coordinate.ToString());
        // The two sizes hint at the flow that failed: 03 is the one with walls and no gravity.
        EXPECT_EQ(generated, flow.generators) << flow.gravity.size() << flow.walls.size();
    }
}

TEST_F(Grids, WriteTheGravityOfEverySlotAndTheWallsAsExtensions) {
    const Level level = Filled({.rows = {"? ? .", "? ? ?"},
                                .walls = {". L .", ". . |"},
                                .gravity = {"< v .", "^ < v"},
                                .generators = BoardGrid::Generators::ColumnTops});
    // Stops the test here if an extension is missing, since the lines below index both.
    ASSERT_EQ(level.extensions.size(), 2u);
    EXPECT_EQ(level.extensions[0]->ID(), "Gravitation");
    std::vector<std::string> sides;
    for (const auto& [cell, side] :
         level.extensions[0]->GetVariable<EachSlotGravitationVariable>()->directions)
        sides.push_back(cell.ToString() + ' ' + std::to_string(static_cast<int>(side)));
    // The numbers are the values of the sides: 2 for '<', 4 for '^' and 8 for 'v'. The hole at the
    // upper right has no entry.
    EXPECT_THAT(sides, ElementsAre("(0, 1) 2", "(1, 1) 8", "(0, 0) 4", "(1, 0) 2", "(2, 0) 8"));
    EXPECT_EQ(level.extensions[1]->ID(), "Walls");
    std::vector<std::string> walls;
    for (const auto& [cell, flags] :
         level.extensions[1]->GetVariable<WallsVariable>()->orientations)
        walls.push_back(cell.ToString() + ' ' + std::to_string(static_cast<int>(flags)));
    // The flags add up: '|' is a wall on the left with the value 2, and 'L' adds the one
    // underneath with 4, which makes 6. Cells without a wall have no entry.
    EXPECT_THAT(walls, ElementsAre("(1, 1) 6", "(2, 0) 2"));

    // Without the grids, the board falls down as ever and needs neither.
    EXPECT_THAT(Filled({.rows = {"? ?"}}).extensions, IsEmpty());
}

TEST_F(Grids, RefuseATeleportThatFeedsItselfWhereNoFruitCanEnter) {
    // Catches the error by hand, because its row and grid are checked along with its message.
    try {
        // Fruit falls from (0, 1) to (0, 0), and the teleport there sends it back up. As the
        // teleport feeds the top slot, no generator goes there, and the first column stays empty.
        Filled({.rows = {"? ?", "? ?"},
                .teleports = {"a .", "A ."},
                .generators = BoardGrid::Generators::ColumnTops});
        ADD_FAILURE() << "built a column that nothing fills";
    } catch (const GridError& error) {
        EXPECT_THAT(error.what(), HasSubstr("No fruit reaches the slot in column 1"));
        // The row counts from 0 at the top, whereas the column in the message counts from 1. An
        // empty grid name stands for the board itself.
        EXPECT_EQ(error.row, 0);
        EXPECT_EQ(error.grid, "");
    }
}

// A grid over the board by its name.
std::vector<std::string>& Overlay(BoardGrid& grid, const std::string& name) {
    // Returns a reference, so that the caller can assign the rows of the overlay through it.
    if (name == "jelly")
        return grid.jelly;
    if (name == "baskets")
        return grid.baskets;
    if (name == "specials")
        return grid.specials;
    if (name == "teleports")
        return grid.teleports;
    if (name == "walls")
        return grid.walls;
    if (name == "gravity")
        return grid.gravity;
    // A name not listed above ends up here as well. The check of the error's grid name would then
    // fail, as the fault lies in the coats.
    return grid.coats;
}

// A board that must be refused, with at most one overlay, so that the error can be traced to a
// single grid.
struct Fault {
    std::vector<std::string> rows;
    std::vector<std::string> over;
    std::string message;
    // Counted from 0 at the top of the grid that is at fault.
    int row;
    // The grid of `over`, and of the fault unless it is the board's.
    std::string grid;
    bool inBoard = false;
};

TEST_F(Grids, RefuseWhatTheyCannotBuildNamingTheRow) {
    // The cases go from the board itself to each overlay in turn. A wall needs a slot on both
    // sides, so '|' fails in the first column and 'L' in the last row. In the first loop of
    // gravity, fruit goes right, down, left and up through all four cells; in the second, columns
    // 2 and 3 point at each other.
    const std::vector<Fault> faults = {
        {{"R B", "G Q"}, {}, "no cell 'Q'", 1},
        {{"R B G", "R B"}, {}, "has 2 cells where the first has 3", 1},
        {{}, {}, "needs a row", 0},
        {{"_ _", "_ H"}, {}, "reaches past the board", 1},
        {{"R _", "H _"}, {}, "must be '_' or '#', not 'R'", 0},
        {{"_ _ _", "H _ _", "_ H _"}, {}, "Two hampers cover column 2", 1},
        {{"_ #", "_ _"}, {}, "'#' but no hamper covers it", 0},
        {{"R B", "G Y"}, {". .", "4 ."}, "from 1 to 3, not '4'", 1, "coats"},
        {{"R .", "G Y"}, {". 1", ". ."}, "coats in column 2 lie on no slot", 0, "coats"},
        {{"R B", "G Y"}, {". ."}, "another number of rows", 0, "coats"},
        {{"R B", "G Y"}, {". . .", ". . ."}, "another width", 0, "coats"},
        {{"R B", "G Y"}, {". .", ". 3"}, "from 1 to 2, not '3'", 1, "jelly"},
        {{"R B", ". Y"}, {". .", "1 ."}, "jelly in column 1 lie on no slot", 1, "jelly"},
        {{"R B", "G Y"}, {". u", ". ."}, "A basket is 'U', not 'u'", 0, "baskets"},
        {{"? I", "? ?"}, {}, "An acorn needs a basket", 0, "", true},
        {{"R 1", "? ?"}, {". *", ". ."}, "stands over a fruit or a '?', not '1'", 0, "specials"},
        {{"R ?", "? ?"},
         {"j .", ". ."},
         "'j' has no colour, and stands over a '?', not 'R'",
         0,
         "specials"},
        {{"R ?", "? ?"}, {". .", "o ."}, "A grid of specials has no cell 'o'", 1, "specials"},
        {{"R ?", "? ."}, {". .", ". *"}, "specials in column 2 lie on no slot", 1, "specials"},
        {{"R ?", "? ?"}, {"A .", ". ."}, "The teleport 'A' has no exit 'a'", 0, "teleports"},
        {{"R ?", "? ?"}, {"A b", "a ."}, "The exit 'b' has no teleport 'B'", 0, "teleports"},
        {{"R ?", "? ?"}, {"A a", "A ."}, "A second entrance 'A'", 1, "teleports"},
        {{"R ?", "? ?"}, {"A 1", ". ."}, "A teleport is a letter, not '1'", 0, "teleports"},
        {{"R ?", "? ."}, {"A .", ". a"}, "teleports in column 2 lie on no slot", 1, "teleports"},
        {{"R B", "G Y"}, {"| .", ". ."}, "left of column 1 has no slot beyond it", 0, "walls"},
        {{"R B", "G Y"}, {". .", ". L"}, "under column 2 has no slot beyond it", 1, "walls"},
        {{"R .", "G Y"}, {". -", ". ."}, "walls in column 2 lie on no slot", 0, "walls"},
        {{"R B", "G Y"}, {". /", ". ."}, "A wall is '|', '-' or 'L', not '/'", 0, "walls"},
        {{"R B", "G Y"}, {". .", "o ."}, "falls 'v', '<', '>' or '^', not 'o'", 1, "gravity"},
        {{"R .", "G Y"}, {". <", ". ."}, "gravity in column 2 lie on no slot", 0, "gravity"},
        {{"R B", "G Y"},
         {"> v", "^ <"},
         "The fruit of column 1 goes round in a loop",
         0,
         "gravity"},
        {{"R B Y"}, {". > <"}, "The fruit of column 2 goes round in a loop", 0, "gravity"},
    };
    for (const Fault& fault : faults) {
        BoardGrid grid{.rows = fault.rows};
        // Without a name the overlays stay empty, and the board alone must raise the error.
        if (!fault.grid.empty())
            Overlay(grid, fault.grid) = fault.over;
        try {
            Filled(grid);
            // Reached when Fill accepts the board. This records a failure without throwing, so the
            // loop goes on to the other faults.
            ADD_FAILURE() << "built " << fault.message;
        } catch (const GridError& error) {
            // A part of the message is enough, so the table quotes just the words that tell one
            // fault from another.
            EXPECT_THAT(error.what(), HasSubstr(fault.message));
            EXPECT_EQ(error.row, fault.row) << fault.message;
            EXPECT_EQ(error.grid, fault.inBoard ? "" : fault.grid) << fault.message;
        }
    }
}

} // namespace
} // namespace KMatchThree::Levels
