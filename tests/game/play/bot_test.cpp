#include "game/board/field.h"
#include "game/gameplay/match_three_gameplay.h"
#include "tests/support/board_game.h"
#include "tests/support/bot_picks.h"
#include "tests/support/fingerprint.h"
#include "tools/play/board_rules.h"

#include <gmock/gmock.h>

namespace KMatchThree {
namespace {

// A player on a board of random fruit who makes each move with a swipe: mostly one of the moves
// that the board offers, now and then any two neighbours, which may not match at all.
class Bot : public BoardGame {
protected:
    void Start(int size, int colours) {
        Build(std::vector<std::string>(static_cast<std::size_t>(size),
                                       std::string(static_cast<std::size_t>(size), '?')),
              {.colours = colours});
        mode = std::dynamic_pointer_cast<MatchThreeGameplay>(gameplay);
        ASSERT_TRUE(mode);
        ASSERT_TRUE(Settle());
    }

    void Move(Picks& picks) {
        const int width = field->GetLevel().Width();
        const int height = field->GetLevel().Height();
        if (picks.Below(4) > 0) {
            const auto moves = mode->FindMoves().ToList();
            ASSERT_FALSE(moves.empty());
            const auto& move =
                moves[static_cast<std::size_t>(picks.Below(static_cast<int>(moves.size())))];
            Swipe(move.A, move.B);
        } else {
            const int2 from{picks.Below(width), picks.Below(height)};
            const bool across = picks.Below(2) == 0;
            int2 to = from + (across ? int2(1, 0) : int2(0, 1));
            if (to.X() >= width || to.Y() >= height)
                to = from - (across ? int2(1, 0) : int2(0, 1));
            Swipe(from, to);
        }
        ASSERT_TRUE(Settle());
    }

    // What must hold whenever the board waits for a move.
    void ExpectRest(int move) {
        ASSERT_FALSE(mode->IsLevelFailed()) << "after move " << move;
        ASSERT_THAT(Play::BrokenRules(*mode, *field, announcedPoints), testing::IsEmpty())
            << "after move " << move;
    }

    std::shared_ptr<MatchThreeGameplay> mode;
};

class BotAtARate : public Bot, public testing::WithParamInterface<int> {};

TEST_P(BotAtARate, SettlesAfterEveryOneOfItsRandomMoves) {
    delta = 1.f / static_cast<float>(GetParam());
    settleBudget = 60 * GetParam();
    Start(7, 5);
    Picks picks(static_cast<std::uint32_t>(GetParam()));
    ASSERT_NO_FATAL_FAILURE(
        PlayMoves(botMoves, [&] { Move(picks); }, [&](int move) { ExpectRest(move); }));
    EXPECT_GT(mode->Turns(), botMoves / 2);
}

INSTANTIATE_TEST_SUITE_P(Play, BotAtARate, testing::Values(20, 60, 144),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "FramesASecond";
                         });

// The same seed and the same moves give the same boards and scores in every build.
TEST_F(Bot, ReplaysTheSameGameFromTheSameSeed) {
    Start(6, 5);
    Picks picks(11);
    Fingerprint game;
    for (int move = 1; move <= 30; ++move) {
        ASSERT_NO_FATAL_FAILURE(Move(picks));
        game.Add(Hash());
    }
    EXPECT_EQ(game.Value(), 4450428277187097447u);
}

} // namespace
} // namespace KMatchThree
