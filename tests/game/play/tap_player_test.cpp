#include "game/board/field.h"
#include "game/board/slot.h"
#include "game/board/slots.h"
#include "game/content/bomb.h"
#include "game/gameplay/match_click_gameplay.h"
#include "tests/support/board_game.h"
#include "tests/support/bot_picks.h"
#include "tools/play/board_rules.h"

#include <gmock/gmock.h>

namespace KMatchThree {
namespace {

// A player on a tap board of random fruit: mostly a tap on any cell of any group that the board
// offers, now and then on any cell at all, which may be a lone chip and no move.
class TapPlayer : public BoardGame {
protected:
    void Start(int size, int colours) {
        Build(std::vector<std::string>(static_cast<std::size_t>(size),
                                       std::string(static_cast<std::size_t>(size), '?')),
              {.gameplay = "Tap", .colours = colours});
        mode = std::dynamic_pointer_cast<MatchClickGameplay>(gameplay);
        ASSERT_TRUE(mode);
        ASSERT_TRUE(Settle());
    }

    void Move(Picks& picks) {
        if (picks.Below(4) > 0) {
            auto groups = mode->FindMoves();
            // Bombs have no colour of their own to group by; a board whose only move is a bomb
            // that mixes with a neighbour offers each bomb as a group of its own.
            if (groups.empty())
                for (const auto& [cell, slot] : mode->GetSlots()->all)
                    if (std::dynamic_pointer_cast<BombChipBase>(slot->GetCurrentContent()))
                        groups.push_back({slot});
            ASSERT_FALSE(groups.empty());
            const auto& group =
                groups[static_cast<std::size_t>(picks.Below(static_cast<int>(groups.size())))];
            Tap(group[static_cast<std::size_t>(picks.Below(static_cast<int>(group.size())))]
                    ->coordinate);
        } else {
            Tap({picks.Below(field->GetLevel().Width()), picks.Below(field->GetLevel().Height())});
        }
        ASSERT_TRUE(Settle());
    }

    std::shared_ptr<MatchClickGameplay> mode;
};

class TapPlayerAtARate : public TapPlayer, public testing::WithParamInterface<int> {};

TEST_P(TapPlayerAtARate, SettlesAfterEveryOneOfItsRandomTaps) {
    delta = 1.f / static_cast<float>(GetParam());
    settleBudget = 60 * GetParam();
    Start(7, 5);
    Picks picks(static_cast<std::uint32_t>(GetParam()));
    ASSERT_NO_FATAL_FAILURE(PlayMoves(
        botMoves, [&] { Move(picks); },
        [&](int move) {
            ASSERT_FALSE(mode->IsLevelFailed()) << "after move " << move;
            ASSERT_THAT(Play::BrokenRules(*mode, *field, announcedPoints), testing::IsEmpty())
                << "after move " << move;
        }));
    EXPECT_GT(mode->Turns(), botMoves / 2);
}

INSTANTIATE_TEST_SUITE_P(Play, TapPlayerAtARate, testing::Values(20, 60, 144),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "FramesASecond";
                         });

} // namespace
} // namespace KMatchThree
