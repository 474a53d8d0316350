/*
 * Mixes two chips on a seven by seven board and checks which cells the explosion hits, when it
 * hits them and what it scores. The board tests build the board, let Mix take both chips and book
 * their points, and then play the mix with RunMix, which hands back its start and end times. The
 * blasts, rings and emptied cells gathered on the way are read only after that run. The last test
 * needs no board and reads a mix from text.
 */
#include "base/serialization/serializator.h"
#include "blast_board.h"
#include "game/content/explosion_mix.h"

namespace KMatchThree::ChipTesting {
namespace {

const std::vector<std::string> sevenBySeven(7, "ccccccc");

// The sizes of the rings that went, in order, and the gaps between them.
std::vector<std::size_t>
SizesOf(const std::vector<std::pair<float, std::set<std::pair<int, int>>>>& rings) {
    std::vector<std::size_t> sizes;
    for (const auto& [time, cells] : rings)
        sizes.push_back(cells.size());
    return sizes;
}

using ExplosionMixes = BlastBoard;

TEST_F(ExplosionMixes, HitTheSquareRingsAroundTheirCellInTurnButNeverTheCellItself) {
    struct Case {
        std::string name;
        int2 centre;
        int2 other;
        int distance;
        std::vector<std::size_t> rings;
    };
    // A ring is the border of a square around the centre: in the middle 3 x 3 less 1 makes 8, and
    // 5 x 5 less 9 makes 16. At {0, 0} the board cuts them to 2 x 2 less 1, which is 3, and 3 x 3
    // less 4, which is 5.
    const std::vector<Case> cases{
        {"in the middle", {3, 3}, {0, 6}, 2, {8, 16}},
        {"in a corner only the cells of the board", {0, 0}, {6, 6}, 2, {3, 5}},
        {"without rings", {3, 3}, {0, 6}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(sevenBySeven);
        const auto film = Put(c.centre.X(), c.centre.Y(), std::make_shared<Film>());
        // The film lies under the centre chip, which the mix eats.
        Put(c.centre.X(), c.centre.Y(), Clone(LevelContent::GetItem<Chip>("chip")));
        auto blast = std::make_shared<ExplosionMix>();
        blast->distance = c.distance;
        const int before = score->Value();
        const auto mix = Mix(blast, c.centre, c.other);
        EXPECT_EQ(score->Value() - before, 20) << "both chips' rewards";
        float start = 0;
        float end = 0;
        ASSERT_TRUE(RunMix(*mix, start, end));

        EXPECT_FALSE(film->IsDestroyed());
        const auto rings = Rings();
        EXPECT_EQ(SizesOf(rings), c.rings);
        std::size_t hit = 0;
        for (const std::size_t size : c.rings)
            hit += size;
        // The score was first read ahead of Mix, so the pair's 20 is still in the difference: 20 +
        // 10 * 24 = 260 in the middle, 100 in the corner, 20 without rings.
        EXPECT_EQ(score->Value() - before, static_cast<int>(20 + 10 * hit));
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(blasts[0].size(), hit + 1);
        EXPECT_EQ(blasts[0].front(), At(c.centre.X(), c.centre.Y()));

        // Rings 0.02 s apart from the moment it acts, and it ends 0.02 s after the last.
        const float delta = board->Time().Delta();
        std::vector<float> moments{start};
        for (const auto& [time, cells] : rings)
            moments.push_back(time);
        moments.push_back(end);
        if (c.distance == 0) {
            EXPECT_LT(end - start, ExplosionMix::ringTime) << "no wait without rings";
        } else {
            EXPECT_EQ(moments[1], start);
            // Two rings give four moments: start, ring, ring, end. The first ring falls on the
            // start itself, so the gaps to measure begin at index 2.
            for (std::size_t i = 2; i < moments.size(); ++i) {
                EXPECT_GE(moments[i] - moments[i - 1], ExplosionMix::ringTime - 1e-4f) << i;
                EXPECT_LT(moments[i] - moments[i - 1], ExplosionMix::ringTime + delta + 1e-4f) << i;
            }
        }
        EXPECT_TRUE(Drain());
        board->Kill();
    }
}

TEST_F(ExplosionMixes, SetOffTheBombsInTheirRings) {
    std::vector<std::string> rows = sevenBySeven;
    // The bomb at {5, 3} stands in the second ring. Column 6 is three cells from the centre, so
    // only the bomb can have emptied cells there.
    rows[3][5] = 'b';
    Build(rows);
    const auto mix = Mix(std::make_shared<ExplosionMix>(), {3, 3}, {0, 6});
    float start = 0;
    float end = 0;
    ASSERT_TRUE(RunMix(*mix, start, end));
    ASSERT_TRUE(Drain());
    EXPECT_EQ(blasts.size(), 2u);
    for (const int y : {2, 3, 4})
        EXPECT_TRUE(Gone().contains({6, y})) << y << ": the bomb's blast reaches past the rings";
    EXPECT_FALSE(Gone().contains({6, 5}));
}

TEST_F(ExplosionMixes, BookThePointsThatTheirBombsKeptForBlastsOfTheirOwn) {
    // Each bomb moved its 25 into its own blast, which the mix eats it without.
    std::vector<std::string> rows = sevenBySeven;
    rows[3][3] = 'b';
    // Rows run from the top down, so row 4 of 7 is y = 2, the other cell given to Mix.
    rows[4][3] = 'b';
    Build(rows);
    auto blast = std::make_shared<ExplosionMix>();
    blast->distance = 0;
    const int before = score->Value();
    const auto mix = Mix(blast, {3, 3}, {3, 2});
    EXPECT_EQ(score->Value() - before, 50);
    float start = 0;
    float end = 0;
    ASSERT_TRUE(RunMix(*mix, start, end));
    EXPECT_EQ(blasts.size(), 1u) << "neither bomb goes off by itself";
}

TEST_F(ExplosionMixes, ReadTheirKeys) {
    const auto read = Serializator::FromTextData<ExplosionMix>(
        "{type: KMatchThree.Core.ExplosionMix, effectName: Burst, distance: 3,"
        " explosion: {type: KMatchThree.Core.ExplosionParameters, radius: 3, force: 6}}");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->effectName, "Burst");
    EXPECT_EQ(read->distance, 3);
    EXPECT_EQ(read->explosion.radius, 3);
    EXPECT_EQ(read->explosion.force, 6);
    // The bomb test leaves the distance unset and relies on this default.
    EXPECT_EQ(ExplosionMix().distance, 2);
}

} // namespace
} // namespace KMatchThree::ChipTesting
