/*
 * Plays up to forty random moves on a board crowded with obstacles and checks it after each one.
 * The level is dressed through Place before the board is built; the loop then asks the gameplay
 * for its moves, swipes one and lets the board settle. Settling has to come before the check,
 * because the rules describe a board at rest.
 */
#include "base/utilities/k_random.h"
#include "game/gameplay/match_three_gameplay.h"
#include "obstacle_board.h"
#include "tools/play/board_rules.h"

namespace KMatchThree::ObstacleTesting {
namespace {

class ObstaclePlay : public BoardGame {};

// Moves drawn at random on a refilling board that holds every obstacle: each turn settles, and
// the board keeps the rules of a board at rest, collected acorns and flying ladybirds included.
TEST_F(ObstaclePlay, EveryTurnSettlesAmongJellyAcornsLadybirdsAndMould) {
    Build({"? ? ? ? ? ? ?", //
           "? ? ? ? ? ? ?", //
           "? ? ? ? ? ? ?", //
           "? ? ? ? ? ? ?", //
           "? ? ? ? ? ? ?", //
           "? ? ? ? ? ? ?"},
          {.colours = 5, .adjust = [](Level& level) {
               Place(level, {{{1, 5}, "Acorn"},
                             {{5, 5}, "Acorn"},
                             {{2, 3}, "Ladybird"},
                             {{4, 4}, "Ladybird"},
                             {{6, 2}, "Mould"},
                             {{0, 0}, "Basket"},
                             {{3, 0}, "Basket"},
                             {{6, 0}, "Basket"},
                             {{1, 1}, "Jelly", 2},
                             {{2, 1}, "Jelly", 2},
                             {{4, 1}, "Jelly", 1},
                             {{5, 2}, "Jelly", 1}});
           }});
    ASSERT_TRUE(Settle());
    const auto swap = std::dynamic_pointer_cast<MatchThreeGameplay>(gameplay);
    ASSERT_TRUE(swap);
    KRandom draw(11);
    for (int turn = 0; turn < 40 && !gameplay->IsLevelComplete() && !gameplay->IsLevelFailed();
         ++turn) {
        const auto moves = swap->FindMoves().ToList();
        ASSERT_FALSE(moves.empty()) << turn;
        // The upper bound is the last index, size minus one, which is usable only because the list
        // was just asserted to hold a move; an empty one would give -1.
        const auto& move =
            moves[static_cast<std::size_t>(draw.Range(0, static_cast<int>(moves.size()) - 1))];
        Swipe(move.A, move.B);
        ASSERT_TRUE(Settle()) << turn;
        // A failed level ends the run unchecked, while a completed one is still checked before the
        // loop's condition stops it.
        if (gameplay->IsLevelFailed())
            break;
        EXPECT_THAT(Play::BrokenRules(*gameplay, *field, announcedPoints), testing::IsEmpty())
            << turn << testing::PrintToString(Grid());
    }
    // Keeps the test from passing on a run that ended after a few turns.
    EXPECT_GT(gameplay->Turns(), 10);
}

} // namespace
} // namespace KMatchThree::ObstacleTesting
