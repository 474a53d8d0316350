/*
 * Checks the level record: its defaults, what it keeps when read, what is left after it is cloned,
 * and how its layers pick slots. One text serves the later tests and is read anew in each of them.
 * Slots are compared by their coordinates in list order, which makes repeated and outlying cells
 * visible, and layers are asked both for their slots and for whether they contain a cell or a
 * description.
 */
#include "board_records.h"
#include "game/board/level.h"
#include "game/board/slot_info.h"
#include "game/board/slot_layers.h"

namespace KMatchThree::BoardTesting {
namespace {

using testing::ElementsAre;

// The board is 3x2, yet 3x0 and 0x-1 lie outside it, and 0x0 is described twice, first with the
// berry and then with the stone. The lone colon among the slots adds none, so five are read. The
// layer named corner lists 9x9, a cell that no slot describes.
constexpr auto corner = R"({type: KMatchThree.Core.Level, size: 3x2, gamePlay: swap, physic: fall,
    seed: "-42", slots: {
        {type: SlotInfo, coordinate: 0x0, content: {{type: ContentInfo, ID: berry}}},
        {type: SlotInfo, coordinate: 3x0},
        :,
        {type: SlotInfo, coordinate: 0x0, content: {{type: ContentInfo, ID: stone}}},
        {type: SlotInfo, coordinate: 2x1},
        {type: SlotInfo, coordinate: 0x-1}},
    layers: {
        {type: KMatchThree.Core.AllSlotsLayer, ID: all, default: 1},
        {type: KMatchThree.Core.SlotLayer, ID: corner, default: 0, coordinates: {9x9, 2x1, 0x0}},
        {type: KMatchThree.Core.SlotLayer, ID: none}},
    extensions: {{type: ContentInfo, ID: goal, count: 3}, {type: ContentInfo, ID: ghost}}})";

class Levels : public BoardRecords {
protected:
    // Keeps the order and the repeats of the list, which the tests rely on.
    static std::vector<std::string> Cells(const std::vector<std::shared_ptr<SlotInfo>>& slots) {
        std::vector<std::string> cells;
        cells.reserve(slots.size());
        for (const auto& slot : slots)
            cells.push_back(slot->coordinate.ToString());
        return cells;
    }
};

TEST_F(Levels, ANewRecordIsASixBySixBoardWithoutAnything) {
    const Level level;
    // ElementsAre fixes the order of the written keys as well as their names.
    EXPECT_THAT(KeysOf(level), ElementsAre("type", "size", "gamePlay", "physic", "seed", "layers",
                                           "slots", "extensions"));
    EXPECT_EQ(ValueOf(level, "size"), "6x6");
    EXPECT_EQ(ValueOf(level, "gamePlay"), "");
    EXPECT_EQ(ValueOf(level, "seed"), "0");
    EXPECT_EQ(level.Area(), area(int2::zero, {6, 6}));

    // Reading into a record that is already filled treats absent keys in two ways: gamePlay keeps
    // its old value, while the list of slots is emptied.
    Level read;
    read.gamePlay = "tap";
    read.slots.push_back(std::make_shared<SlotInfo>());
    Serializator::FromTextData(read, "{size: 4x5}");
    EXPECT_EQ(read.Width(), 4);
    EXPECT_EQ(read.Height(), 5);
    EXPECT_EQ(read.gamePlay, "tap");
    EXPECT_TRUE(read.slots.empty());
}

TEST_F(Levels, KeepEverySlotTheyReadButWriteOnlyTheFirstOfEachCellInsideTheirArea) {
    const auto level = Read<Level>(corner);
    EXPECT_EQ(level->size, int2(3, 2));
    EXPECT_EQ(level->gamePlay, "swap");
    EXPECT_EQ(level->physic, "fall");
    EXPECT_EQ(level->randomSeed, -42);
    EXPECT_THAT(Cells(level->slots),
                ElementsAre("(0, 0)", "(3, 0)", "(0, 0)", "(2, 1)", "(0, -1)"));
    ASSERT_EQ(level->extensions.size(), 2);
    EXPECT_EQ(level->extensions[0]->ID(), "goal");
    // No item stands behind the ID ghost, so the reference is null, but the entry itself stays in
    // the list.
    EXPECT_EQ(level->extensions[1]->Reference(), nullptr);

    // The copy shows what writing leaves out. Of the five slots the second 0x0 goes, and with it
    // the stone, and 3x0 and 0x-1 go because they are outside the area, so two remain.
    const auto copy = Clone(*level);
    EXPECT_THAT(Cells(copy->slots), ElementsAre("(0, 0)", "(2, 1)"));
    EXPECT_EQ(copy->slots[0]->GetCurrentContent()->ID(), "berry");
    EXPECT_EQ(copy->randomSeed, -42);
    EXPECT_EQ(copy->extensions.size(), 2);
    EXPECT_EQ(copy->extensions[0]->Variables().size(), 2);
    EXPECT_EQ(copy->layers.size(), 3);
}

TEST_F(Levels, ResolveTheirLayersAgainstTheirOwnSlotDescriptions) {
    const auto level = Read<Level>(corner);
    ASSERT_EQ(level->layers.size(), 3);
    const SlotLayerBase& all = *level->layers[0];
    const auto& selection = dynamic_cast<const SlotLayer&>(*level->layers[1]);
    EXPECT_TRUE(all.isDefault);
    EXPECT_FALSE(selection.isDefault);
    EXPECT_EQ(selection.ID, "corner");

    // The default layer takes each description inside the area, so both entries of 0x0 count and
    // the two outlying slots do not.
    EXPECT_THAT(Cells(all.GetSlots(*level)), ElementsAre("(0, 0)", "(0, 0)", "(2, 1)"));
    // A size of 3x2 gives the cells (0, 0) to (2, 1), so x = 3, x = -1 and y = 2 are each one step
    // too far. The null cell counts as outside too.
    const std::vector<std::pair<int2, bool>> cells{{{2, 1}, true},  {{0, 0}, true},
                                                   {{3, 0}, false}, {{-1, 1}, false},
                                                   {{0, 2}, false}, {int2::Null, false}};
    for (const auto& [cell, inside] : cells)
        EXPECT_EQ(all.Contains(*level, cell), inside) << cell.ToString();

    // A cell without a description selects nothing, and a repeated one is taken each time.
    EXPECT_THAT(Cells(selection.Slots()), ElementsAre("(0, 0)", "(0, 0)", "(2, 1)"));
    EXPECT_TRUE(selection.Contains(*level, int2(2, 1)));
    // The layer lists 9x9 itself, but containing a cell takes a description of it.
    EXPECT_FALSE(selection.Contains(*level, int2(9, 9)));
    // A layer with neither coordinates nor a default selects nothing, rather than the whole board.
    EXPECT_THAT(Cells(level->layers[2]->GetSlots(*level)), ElementsAre());

    // A copy holds descriptions of its own, which only its own layers contain.
    const auto copy = Clone(*level);
    const SlotLayerBase& copied = *copy->layers[1];
    // Slot 1 of the copy and slot 3 of the level both describe 2x1 but are two objects. A
    // selecting layer tells them apart as objects, while the default layer goes by the cell and
    // accepts either.
    EXPECT_TRUE(copied.Contains(*copy, *copy->slots[1]));
    EXPECT_FALSE(copied.Contains(*copy, *level->slots[3]));
    EXPECT_FALSE(selection.Contains(*level, *copy->slots[1]));
    EXPECT_TRUE(all.Contains(*level, *copy->slots[1]));
    EXPECT_THAT(Cells(copied.GetSlots(*copy)), ElementsAre("(0, 0)", "(2, 1)"));
    // The text gave this layer a default of 0, and the key is not written back; the default layer
    // in turn writes no coordinates.
    EXPECT_THAT(KeysOf(*level->layers[1]), ElementsAre("type", "ID", "coordinates"));
    EXPECT_THAT(KeysOf(*copy->layers[0]), ElementsAre("type", "ID", "default"));
}

} // namespace
} // namespace KMatchThree::BoardTesting
