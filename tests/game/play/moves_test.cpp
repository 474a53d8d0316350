/*
 * Plays a swap board with generators off through its hint, its shuffle and its loss. Build
 * subscribes to the board's events and then settles it, so whatever the board does on its own, a
 * shuffle included, is over before a test's first check. The tests then compare the two event
 * counters, the mode's state and the grid's letters.
 */
#include "game/board/field.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slots.h"
#include "game/content/chip.h"
#include "game/gameplay/match_three_gameplay.h"
#include "game/presentation/level_content_animator.h"
#include "tests/support/board_game.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace KMatchThree {
namespace {

using testing::UnorderedElementsAre;

class Moves : public BoardGame {
protected:
    void Build(const std::vector<std::string>& rows) {
        BoardGame::Build(rows, {.generators = false});
        mode = std::dynamic_pointer_cast<MatchThreeGameplay>(gameplay);
        ASSERT_TRUE(mode);
        // Both subscriptions must come before Settle, because a shuffle can fail while the board
        // settles and would otherwise go uncounted.
        shuffleFailed = field->Events()->onShuffleIsNotPossible.Subscribe([this] { ++failures; });
        matches = field->Events()->onMatchSoultion.Subscribe(
            [this](MatchThreeGameplaySolution&) { ++matched; });
        ASSERT_TRUE(Settle());
    }

    // The cells of the chips that loop their hint.
    std::vector<int2> Flashing() const {
        std::vector<int2> cells;
        for (const auto& [cell, slot] : field->GetSlots()->all)
            if (const auto chip = slot->GetContent<Chip>(); chip && chip->Animator())
                if (const auto& layer = chip->Animator()->CurrentLayer();
                    layer && layer->Priority() == 2)
                    cells.push_back(cell);
        return cells;
    }

    // Sorting drops the places and keeps the counts, so two boards with the same chips give equal
    // strings. The spaces between cells stay in, sorted to the front.
    std::string Colours() const {
        std::string all;
        for (const std::string& row : Grid())
            all += row;
        std::ranges::sort(all);
        return all;
    }

    std::shared_ptr<MatchThreeGameplay> mode;
    Subscription shuffleFailed;
    Subscription matches;
    int failures = 0;
    int matched = 0;
};

// Its one move swaps the strawberries at the right into the foot row.
const std::vector<std::string> oneMove = {
    "P O C W N", //
    "N A P O C", //
    "C W R A P", //
    "R R N W N", //
};

TEST_F(Moves, TheHintShowsTheOnlyMoveOnceItsDelayHasPassedAndThatMoveMatches) {
    Build(oneMove);
    EXPECT_TRUE(Flashing().empty());
    // The cast cuts off a part frame; the 30 extra frames cover that and give the hint time to
    // start.
    Frame(static_cast<int>(mode->hintDelay / delta) + 30);
    EXPECT_THAT(Flashing(), UnorderedElementsAre(int2(0, 0), int2(1, 0), int2(2, 1)));

    // The foot row goes from R R N W N to R R R W N. With no refill, the three columns drop by one
    // and line up nothing new, hence a single match.
    Swipe({2, 1}, {2, 0});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mode->Turns(), 1);
    EXPECT_EQ(matched, 1);
    EXPECT_TRUE(Flashing().empty()) << "the hint outlived its move";
}

TEST_F(Moves, ABoardWithoutAMoveIsShuffledIntoOneWithAMoveAndNoMatch) {
    const std::vector<std::string> stuck = {
        "P O C W N", //
        "N A P O C", //
        "C W N A P", //
        "P O C W N", //
    };
    Build(stuck);
    std::string before;
    for (const std::string& row : stuck)
        for (const char cell : row)
            before += cell == ' ' ? "" : std::string(1, cell);
    EXPECT_NE(Grid(),
              (std::vector<std::string>{"P O C W N", "N A P O C", "C W N A P", "P O C W N"}));
    EXPECT_TRUE(mode->IsThereAnyPotentialTurns());
    EXPECT_FALSE(mode->IsThereAnySolutions());
    EXPECT_FALSE(mode->IsLevelFailed());
    EXPECT_EQ(failures, 0);
    std::ranges::sort(before);
    std::string after = Colours();
    // Four rows of five cells bring 16 separators along, which the string built from the stuck
    // rows leaves out.
    std::erase(after, ' ');
    EXPECT_EQ(after, before) << "the shuffle changed the chips, not only their places";
}

TEST_F(Moves, ABoardThatNoShuffleCanHelpIsLost) {
    // Nine chips of nine different colours: no order of them can put three alike in a line.
    Build({
        "R B G", //
        "Y P O", //
        "C W N", //
    });
    EXPECT_TRUE(mode->IsLevelFailed());
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Grid(), (std::vector<std::string>{"R B G", "Y P O", "C W N"}))
        << "a failed shuffle puts every chip back";
}

} // namespace
} // namespace KMatchThree
