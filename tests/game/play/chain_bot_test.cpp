/*
 * Plays the chain mode with random paths and stray drags at three frame rates, and checks after
 * each move that the board has come to rest with its rules unbroken. Start must come before Move,
 * since it sets the mode that Move asks for paths. A last test uses a small fixed board to follow
 * one longest path through to the bomb it leaves.
 */
#include "game/board/field.h"
#include "game/content/chip.h"
#include "game/gameplay/match_chain_gameplay.h"
#include "tests/support/board_game.h"
#include "tests/support/bot_picks.h"
#include "tools/play/board_rules.h"
#include "tools/play/chain_paths.h"

#include <gmock/gmock.h>

namespace KMatchThree {
namespace {

// A player of the chain mode on a board of random fruit: mostly any path that the board offers,
// now and then a drag over two neighbours that need not match, or a touch on one chip.
class ChainBot : public BoardGame {
protected:
    void Start(int size, int colours) {
        Build(std::vector<std::string>(static_cast<std::size_t>(size),
                                       std::string(static_cast<std::size_t>(size), '?')),
              {.gameplay = "Chain", .colours = colours});
        mode = std::dynamic_pointer_cast<MatchChainGameplay>(gameplay);
        ASSERT_TRUE(mode);
        ASSERT_TRUE(Settle());
    }

    void Move(Picks& picks) {
        const int width = field->GetLevel().Width();
        const int height = field->GetLevel().Height();
        const int kind = picks.Below(8);
        // Kinds 2 to 7 of the eight, three moves in four, follow an offered path; kind 0 drags to
        // the right and kind 1 upwards.
        if (kind > 1) {
            const auto path =
                Play::RandomChainPath(*mode, [&picks](int bound) { return picks.Below(bound); });
            ASSERT_GE(path.size(), 2u);
            Draw(path);
        } else {
            const int2 from{picks.Below(width), picks.Below(height)};
            int2 to = from + (kind == 0 ? int2(1, 0) : int2(0, 1));
            // A drag that would leave the board becomes a touch on one chip: on a board 7 wide,
            // from (6, 3) to the right gives x = 7, so both ends are (6, 3).
            if (to.X() >= width || to.Y() >= height)
                to = from;
            Draw({from, to});
        }
        ASSERT_TRUE(Settle());
    }

    std::shared_ptr<MatchChainGameplay> mode;
};

class ChainBotAtARate : public ChainBot, public testing::WithParamInterface<int> {};

TEST_P(ChainBotAtARate, SettlesAfterEveryOneOfItsRandomPaths) {
    delta = 1.f / static_cast<float>(GetParam());
    // The budget is counted in frames, so it grows with the rate to stay at 60 seconds of play:
    // 1200 frames at 20 a second.
    settleBudget = 60 * GetParam();
    Start(7, 5);
    Picks picks(static_cast<std::uint32_t>(GetParam()));
    ASSERT_NO_FATAL_FAILURE(PlayMoves(
        botMoves, [&] { Move(picks); },
        [&](int move) {
            ASSERT_FALSE(mode->IsLevelFailed()) << "after move " << move;
            ASSERT_THAT(Play::BrokenRules(*mode, *field, announcedPoints), testing::IsEmpty())
                << "after move " << move;
            // A selection left over would mean that the finger's release did not end the path.
            ASSERT_TRUE(mode->SelectedSlots().empty()) << "after move " << move;
        }));
    // Stray drags need not count as turns, so only more than half of the moves must.
    EXPECT_GT(mode->Turns(), botMoves / 2);
}

INSTANTIATE_TEST_SUITE_P(Play, ChainBotAtARate, testing::Values(20, 60, 144),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "FramesASecond";
                         });

// The five red chips bend around the blue one at (0, 1), so the path must go through column 1 to
// join its two ends.
TEST_F(ChainBot, TheLongestPathFollowsTheRuleOfAPathStep) {
    Build(
        {
            "R R B", //
            "B R B", //
            "R R G", //
        },
        {.gameplay = "Chain", .generators = false});
    mode = std::dynamic_pointer_cast<MatchChainGameplay>(gameplay);
    ASSERT_TRUE(mode);
    ASSERT_TRUE(Settle());
    const auto path = Play::LongestChainPath(*mode);
    EXPECT_THAT(path,
                testing::ElementsAre(int2(0, 2), int2(1, 2), int2(1, 1), int2(1, 0), int2(0, 0)));
    Draw(path);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mode->Turns(), 1);
    // With no generators nothing refills the board. The bomb left at (0, 2) and the blue chip
    // below it each fall one cell, so the bomb, read as R, ends at (0, 1).
    EXPECT_THAT(Grid(), testing::ElementsAre("_ _ B", "R _ B", "B _ G"));
    ASSERT_TRUE(ChipAt({0, 1}));
    EXPECT_EQ(ChipAt({0, 1})->ID(), "LineDown")
        << "five chips on three rows and two columns leave a line bomb where they began";
}

} // namespace
} // namespace KMatchThree
