/*
 * Runs a line explosion mix on small boards and checks which cells it strikes, how long it waits
 * and how many line records it leaves. Both tests build a board, place the mix on a cell and let
 * RunMix step it to its end, taking the start and end times back. The checks then read the blasts
 * and the timed rings that the fixture gathered, and Drain confirms that the destructions come to
 * an end.
 */
#include "blast_board.h"
#include "game/content/line_explosion_mix.h"

namespace KMatchThree::ChipTesting {
namespace {

constexpr Side allFour = Side::Right | Side::Left | Side::Top | Side::Bottom;

using LineMixes = BlastBoard;

TEST_F(LineMixes, FireFromTheirOwnCellAfterAPauseThatFastPlayKeepsToo) {
    struct Case {
        std::string name;
        int offset;
        std::shared_ptr<PuzzleSimulation> simulation;
        std::vector<std::set<std::pair<int, int>>> rings;
    };
    const std::set<std::pair<int, int>> nearest{{1, 2}, {3, 2}, {2, 1}, {2, 3}};
    const std::set<std::pair<int, int>> outer{{0, 2}, {4, 2}, {2, 0}, {2, 4}};
    // A band takes the cells beside the mix too, and the three rows and columns through it.
    const std::set<std::pair<int, int>> around{{1, 1}, {1, 2}, {1, 3}, {2, 1},
                                               {2, 3}, {3, 1}, {3, 2}, {3, 3}};
    const std::set<std::pair<int, int>> band{{0, 1}, {0, 2}, {0, 3}, {4, 1}, {4, 2}, {4, 3},
                                             {1, 0}, {2, 0}, {3, 0}, {1, 4}, {2, 4}, {3, 4}};
    const std::vector<Case> cases{
        {"a row and a column", 0, nullptr, {nearest, outer}},
        {"in fast play", 0, std::make_shared<FastForwardSimulation>(), {nearest, outer}},
        {"three of each", 1, nullptr, {around, band}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(std::vector<std::string>(5, "ccccc"));
        // A null simulation leaves the board with the one it already has.
        if (c.simulation)
            board->SetSimulation(c.simulation);
        auto lines = std::make_shared<LineExplosionMix>();
        lines->side = allFour;
        lines->waveOffset = c.offset;
        const auto mix = Mix(lines, {2, 2}, {0, 0});
        float start = 0;
        float end = 0;
        ASSERT_TRUE(RunMix(*mix, start, end));

        const auto rings = Rings();
        // The sizes must agree before the loop indexes both lists, and the time checks below need
        // a second ring.
        ASSERT_EQ(rings.size(), c.rings.size());
        for (std::size_t ring = 0; ring < rings.size(); ++ring)
            EXPECT_EQ(rings[ring].second, c.rings[ring]) << ring;
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(std::ranges::count(blasts[0], At(2, 2)), 0) << "never its own slot";

        const float delta = board->Time().Delta();
        const float first = rings[0].first;
        EXPECT_GE(first - start, LineExplosionMix::pause - 1e-4f);
        // The board moves in whole steps, so a wait may overrun by a part of a step; two steps are
        // allowed.
        EXPECT_LT(first - start, LineExplosionMix::pause + 2 * delta);
        EXPECT_GE(rings[1].first - rings[0].first, LineExplosionMix::ringTime - 1e-4f);
        EXPECT_GE(end - rings[1].first, LineExplosionMix::ringTime - 1e-4f);

        // Each of the four sides has 2 * offset + 1 parallel lines: 4 records for offset 0 and 12
        // for offset 1.
        EXPECT_EQ(mix->lineInfos->size(), 4u * static_cast<std::size_t>(2 * c.offset + 1));
        EXPECT_TRUE(Drain());
        board->Kill();
    }
}

TEST_F(LineMixes, WhoseLinesMeetNoSlotHitNothingAndStillPause) {
    // The mix stands at x = 1, the last cell, so its only line, to the right, would begin at x =
    // 2, off the board.
    Build({"cc"});
    auto lines = std::make_shared<LineExplosionMix>();
    lines->side = Side::Right;
    const auto mix = Mix(lines, {1, 0}, {0, 0});
    float start = 0;
    float end = 0;
    ASSERT_TRUE(RunMix(*mix, start, end));
    EXPECT_TRUE(Gone().empty());
    // The blast is still announced once, with an empty group.
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_TRUE(blasts[0].empty());
    EXPECT_GE(end - start, LineExplosionMix::pause - 1e-4f);
    EXPECT_LT(end - start, LineExplosionMix::pause + 2 * board->Time().Delta());
    EXPECT_TRUE(Drain());
}

} // namespace
} // namespace KMatchThree::ChipTesting
