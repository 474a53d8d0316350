#include "game/gameplay/match_click_gameplay.h"
#include "tests/support/board_game.h"
#include "tools/playtest/tap_bots.h"

#include <gmock/gmock.h>

namespace KMatchThree::Playtest {
namespace {

using testing::AnyOf;
using testing::Eq;
using testing::Optional;

// The shipped tap mode, whose recipes mix any two area bombs.
class TapBots : public BoardGame {
protected:
    std::shared_ptr<MatchClickGameplay> Build(const std::vector<std::string>& rows) {
        BoardGame::Build(rows, {.gameplay = "Tap", .generators = false});
        return std::dynamic_pointer_cast<MatchClickGameplay>(gameplay);
    }
};

TEST_F(TapBots, OfferABombOnlyWhenItMixesAndTheGreedyOneTapsTheMixFirst) {
    // The grape bomb and the blueberry bomb beside it mix, and a mix comes before the pair of
    // strawberries; a bomb alone is no move.
    const auto mixing = Build({"R R G", "Y p b", "C W N"});
    ASSERT_TRUE(mixing && Settle());
    EXPECT_THAT(TapBot::Make(BotKind::Greedy, 3)->Choose(*mixing),
                Optional(AnyOf(Eq(int2(1, 1)), Eq(int2(2, 1)))));

    NewSpace();
    const auto lone = Build({"R R G", "Y p O", "C W N"});
    ASSERT_TRUE(lone && Settle());
    EXPECT_THAT(TapBot::Make(BotKind::Greedy, 3)->Choose(*lone),
                Optional(AnyOf(Eq(int2(0, 2)), Eq(int2(1, 2)))));
}

} // namespace
} // namespace KMatchThree::Playtest
