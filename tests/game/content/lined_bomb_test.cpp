/*
 * Sets off line bombs on small boards and checks the cells they take, the records of their lines,
 * the timing of their rings, the turning in a chain, the link to their effect, and reading and
 * cloning. The board tests share one path: Build lays the chips, PutLine adds a bomb, SetOff hits
 * it, and stepping with StepUntil or Drain lets the blast run. Only afterwards do Gone, Rings,
 * blasts and the bomb's own lineInfos hold the outcome that the checks read.
 */
#include "base/serialization/serializator.h"
#include "blast_board.h"
#include "game/presentation/effect.h"

namespace KMatchThree::ChipTesting {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Pair;

constexpr Side across = Side::Right | Side::Left;
constexpr Side down = Side::Top | Side::Bottom;

class LineBombs : public BlastBoard {
protected:
    // The lines that the bomb walked, as (side, offset, size).
    static std::vector<std::tuple<Side, int, int>> LinesOf(const LinedBomb& bomb) {
        std::vector<std::tuple<Side, int, int>> lines;
        for (const auto& line : *bomb.lineInfos) {
            int offset = 0;
            // The offset is found by asking the record about 0, 1, -1, 2, -2 and so on, up to 4
            // and -4. A record that matches none of them comes out as 5, which no expected line
            // has, so the comparison fails instead of looping forever.
            while (!line->Equal(line->side, offset) && offset < 5)
                offset = offset > 0 ? -offset : 1 - offset;
            lines.emplace_back(line->side, offset, line->size);
        }
        return lines;
    }
};

// A board, a bomb on it, the cells it takes and the lines it walks.
struct Walk {
    std::string name;
    std::vector<std::string> rows;
    int2 bomb;
    Side side;
    int offset;
    std::set<std::pair<int, int>> gone;
    std::vector<std::tuple<Side, int, int>> lines;
    // A block there stops lines.
    std::optional<int2> breaker;
};

TEST_F(LineBombs, WalkTheirLinesUntilTheyLeaveTheBoardOrMeetALineBreaker) {
    // In each expected line the size counts the slots met, not the distance walked. In "cc c" the
    // bomb at x = 1 goes right over the hole at 2 to the slot at 3, which gives size 2 for the
    // hole's record only if the walk's length counts, so read the size as steps.
    const std::vector<Walk> walks{
        {"open row",
         {"cccccc"},
         {2, 0},
         across,
         0,
         {{0, 0}, {1, 0}, {3, 0}, {4, 0}, {5, 0}},
         {{Side::Right, 0, 3}, {Side::Left, 0, 2}}},
        // Records come in the order that their lines first meet a slot.
        {"a hole does not stop a line",
         {"cc c"},
         {1, 0},
         across,
         0,
         {{0, 0}, {3, 0}},
         {{Side::Left, 0, 1}, {Side::Right, 0, 2}}},
        // The breaker takes the hit, and what lies behind it stays.
        {"a breaker does",
         {"ccBcc"},
         {1, 0},
         across,
         0,
         {{0, 0}, {2, 0}},
         {{Side::Right, 0, 1}, {Side::Left, 0, 1}},
         int2(2, 0)},
        {"a line that meets nothing has no record",
         {"ccc"},
         {2, 0},
         across,
         0,
         {{0, 0}, {1, 0}},
         {{Side::Left, 0, 2}}},
        {"a column bomb in a row",
         {"ccc", "ccc", "ccc"},
         {1, 1},
         down,
         0,
         {{1, 0}, {1, 2}},
         {{Side::Top, 0, 1}, {Side::Bottom, 0, 1}}},
        // The outer lines start a cell away too: the cells above and below the bomb stay.
        {"a band of three rows",
         {"ccccc", "ccccc", "ccccc"},
         {2, 1},
         across,
         1,
         {{0, 0},
          {1, 0},
          {3, 0},
          {4, 0},
          {0, 1},
          {1, 1},
          {3, 1},
          {4, 1},
          {0, 2},
          {1, 2},
          {3, 2},
          {4, 2}},
         {{Side::Right, -1, 2},
          {Side::Right, 0, 2},
          {Side::Right, 1, 2},
          {Side::Left, -1, 2},
          {Side::Left, 0, 2},
          {Side::Left, 1, 2}}},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.name);
        Build(walk.rows);
        // The mark goes on the content that stands there now, so it has to follow Build and come
        // before the bomb is set off.
        if (walk.breaker)
            At(walk.breaker->X(), walk.breaker->Y())->GetCurrentContent()->breakLines = true;
        const auto bomb = PutLine(walk.bomb.X(), walk.bomb.Y(), walk.side, walk.offset);
        SetOff(bomb);
        ASSERT_TRUE(Drain());
        auto gone = Gone();
        // Gone holds the bomb's own cell as well, while the expected sets list only what its lines
        // struck.
        gone.erase({walk.bomb.X(), walk.bomb.Y()});
        EXPECT_EQ(gone, walk.gone);
        EXPECT_THAT(LinesOf(*bomb), ElementsAreArray(walk.lines));
        // The group of the blast starts with the bomb's own slot, which it does not hit.
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(blasts[0].front(), At(walk.bomb.X(), walk.bomb.Y()));
        // In the open row five cells are struck, so the group has six slots with the bomb's own.
        EXPECT_EQ(blasts[0].size(), walk.gone.size() + 1);
        pool->Dispose();
        board->Kill();
    }
}

TEST_F(LineBombs, HitTheirRingsApartOnlyWhileTheBoardMayWait) {
    // Each simulation is paired with the least time between two rings; 0 stands for a whole row
    // struck in one step.
    const std::vector<std::pair<std::shared_ptr<PuzzleSimulation>, float>> cases{
        {std::make_shared<GeneralPuzzleSimulation>(), LinedBomb::hitSpeed},
        {std::make_shared<FastForwardSimulation>(), 0},
    };
    for (const auto& [simulation, apart] : cases) {
        Build({"cccccc"});
        board->SetSimulation(simulation);
        const auto bomb = PutLine(2, 0, across);
        SetOff(bomb);
        // Stepping ends when the bomb is dead, and the rings are read before Drain.
        ASSERT_TRUE(StepUntil([&] { return !bomb->IsAlive(); }));
        const auto rings = Rings();
        if (apart == 0) {
            ASSERT_EQ(rings.size(), 2u) << "the bomb, then its whole row in one step";
            EXPECT_EQ(rings[1].second, (Cells{{0, 0}, {1, 0}, {3, 0}, {4, 0}, {5, 0}}));
        } else {
            // The bomb at x = 2 is the first entry. Then come the cells at distance 1 (1 and 3),
            // at distance 2 (0 and 4) and at distance 3, where only 5 is still on the board.
            ASSERT_EQ(rings.size(), 4u);
            EXPECT_EQ(rings[1].second, (Cells{{1, 0}, {3, 0}}));
            EXPECT_EQ(rings[2].second, (Cells{{0, 0}, {4, 0}}));
            EXPECT_EQ(rings[3].second, (Cells{{5, 0}}));
            const float delta = board->Time().Delta();
            // The loop starts at 2 because entry 0 is the bomb itself: the first gap measured is
            // the one between the rings at distance 1 and 2.
            for (std::size_t ring = 2; ring < rings.size(); ++ring) {
                const float gap = rings[ring].first - rings[ring - 1].first;
                EXPECT_GE(gap, apart - 1e-4f) << ring;
                // A hit can only fall on a step, so a gap may exceed the wait by up to one step.
                EXPECT_LT(gap, apart + delta + 1e-4f) << ring;
            }
        }
        EXPECT_TRUE(Drain());
        pool->Dispose();
        board->Kill();
    }
}

TEST_F(LineBombs, TurnWhenABombOfTheirSidesSetsThemOffSoThatAChainAlternates) {
    // A row bomb sets off a second row bomb, which fires its column instead and there sets off a
    // third, which fires its row again; a column bomb in the first row fires its column as it is.
    Build({"ccccc", "ccccc", "ccccc", "ccccc", "ccccc"});
    // The first bomb's row reaches both the second at (2, 2) and the column bomb at (4, 2). The
    // third at (2, 0) is out of that row, and only the second's turned column reaches it.
    const auto first = PutLine(0, 2, across);
    const auto second = PutLine(2, 2, across);
    const auto third = PutLine(2, 0, across);
    const auto column = PutLine(4, 2, down);
    SetOff(first);
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(first->rotate);
    EXPECT_TRUE(second->rotate);
    EXPECT_FALSE(third->rotate) << "a turned bomb does not turn the next";
    EXPECT_FALSE(column->rotate);
    // Turning shows in the sides that are selected for the walk, here a row bomb that gives Top
    // and Bottom.
    EXPECT_THAT(second->SelectedSides(), ElementsAre(Side::Top, Side::Bottom));

    Cells expected;
    // Row 2, column 2, row 0 and column 4 are all emptied. They cross in four cells, which the set
    // keeps once, so 16 cells are expected.
    for (int i = 0; i < 5; ++i)
        expected.insert({{i, 2}, {2, i}, {i, 0}, {4, i}});
    EXPECT_EQ(Gone(), expected);
}

TEST_F(LineBombs, GiveTheirEffectTheListThatTheirWalkFills) {
    Build({"ccc"});
    const auto bomb = PutLine(1, 0, across);
    bomb->SetDestroyingEffect("Lines");
    std::shared_ptr<Effect> shown;
    SetOff(bomb);
    // The effect is caught while it is on the board, since a later step may already have removed
    // it.
    ASSERT_TRUE(StepUntil([&] {
        const auto all = board->GetContext()->GetAll<Effect>().ToList();
        if (!all.empty())
            shown = all.front();
        return shown != nullptr;
    }));
    const auto lines =
        FindSharedEffectCallback<LinedExplosionLogicProvider::Callback>(*shown->Callbacks());
    ASSERT_NE(lines, nullptr);
    // The callback refers to the list weakly, and it must be the bomb's very list and not an equal
    // one: records that the walk adds are then visible to the effect.
    EXPECT_EQ(lines->lines.lock(), bomb->lineInfos);
    ASSERT_TRUE(Drain());
    // One record for the right side and one for the left, each with a single chip to meet.
    EXPECT_EQ(bomb->lineInfos->size(), 2u);
}

TEST_F(LineBombs, ReadTheirKeysAndEachCopyWalksIntoItsOwnList) {
    // The sides are written as the number 12, which has to read back as Top and Bottom together.
    const auto read = Serializator::FromTextData<LinedBomb>(
        "{type: KMatchThree.Core.LinedBomb, side: 12, offset: 1, scoreReward: 60,"
        " explosion: {type: KMatchThree.Core.ExplosionParameters, radius: 1, force: 2}}");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->side, down);
    EXPECT_EQ(read->waveOffset, 1);
    EXPECT_EQ(read->explosion.radius, 1);
    EXPECT_EQ(read->explosion.force, 2);
    EXPECT_EQ(read->ScoreReward(), 60) << "a line bomb keeps its reward for whoever hits it";

    // The original gets a record first; otherwise an empty list in the copy would prove nothing.
    read->lineInfos->push_back(std::make_shared<LinedBomb::LineInfo>(Side::Top, 0));
    const auto copy = Clone(read);
    EXPECT_EQ(copy->side, down);
    EXPECT_EQ(copy->waveOffset, 1);
    // A shared list would let the walk of one bomb add records to the other, so the two pointers
    // have to differ.
    ASSERT_NE(copy->lineInfos, read->lineInfos);
    EXPECT_TRUE(copy->lineInfos->empty());
}

} // namespace
} // namespace KMatchThree::ChipTesting
