#include "base/serialization/serializator.h"
#include "base/utilities/routine_extensions.h"
#include "framework/pages/page.h"
#include "framework/routines/global_coroutine.h"
#include "framework/spaces/space.h"
#include "framework/storage/text_data.h"
#include "game/board/field.h"
#include "game/board/slot.h"
#include "game/content/block.h"
#include "game/content/chip.h"
#include "game/content/slot_modifier.h"
#include "game/gameplay/match_chain_gameplay.h"
#include "game/gameplay/match_click_gameplay.h"
#include "game/gameplay/match_three_gameplay.h"
#include "game/gameplay/score.h"
#include "game/scripts/collection_goal.h"
#include "game/scripts/field_nodes.h"
#include "game/scripts/level_limitation.h"
#include "game/scripts/level_script_ordered.h"
#include "tests/support/board_game.h"
#include "tools/play/chain_paths.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <set>

namespace KMatchThree {
namespace {

// Plain pages of the level's screen, behind the shipped ones of the same IDs.
constexpr auto pages = R"(
{type: Page, ID: Field, defaultMode: 2},
{type: Page, ID: GoalsAreReached, defaultMode: 2},
{type: Page, ID: LevelComplete, defaultMode: 2},
{type: Page, ID: LevelFailed, defaultMode: 2})";

// Games of each level. JAMJAR_LEVEL_GAMES asks for more, and has every level's row printed: the
// measure by which moves and stars are tuned.
int GamesPerLevel() {
    const char* const asked = std::getenv("JAMJAR_LEVEL_GAMES");
    return asked ? std::max(1, std::atoi(asked)) : 4;
}

// How one game of a level went.
struct Result {
    bool won = false;
    int score = 0;
    int stars = 0;
    // When the goals were reached, before the bonus took the rest.
    int movesLeft = 0;
};

// A player who makes the moves that the board offers, swipes, taps or chains as its mode has them,
// as a person would who keeps an eye on the goals. Its picks are its own, so that they never touch
// a generator of the game.
class ShippedLevels : public BoardGame {
protected:
    ShippedLevels() : BoardGame({}, {}, {}, pages) {}

    // The levels as the game reads them at start-up, in the order of the level list.
    static std::vector<std::shared_ptr<LevelScriptOrdered>> Previews() {
        const std::string path = std::string(LevelScriptOrdered::previewsFolder) + '/' +
                                 std::string(LevelScriptOrdered::previewsFile);
        LevelScriptOrderedPreviews previews;
        Serializator::FromTextData(previews, TextData::LoadText(path));
        return previews.scripts;
    }

    int Pick(int bound) {
        picks = picks * 1664525u + 1013904223u;
        return static_cast<int>((picks >> 8) % static_cast<std::uint32_t>(bound));
    }

    int MovesLeft() const {
        const auto moves = space->GetContext()->Get<LevelMovements>();
        return moves ? moves->movesLeft : -1;
    }

    bool IsCurrent(std::string_view pageID) const {
        const auto page = Page::GetCurrent();
        return page && page->ID() == pageID;
    }

    // How much a move does for the goals: each honey coat under the cells of its match, each block
    // beside them and each fruit of a colour still to be picked.
    int GoalWorth(const MatchThreeGameplay::Move& move) const {
        std::set<std::shared_ptr<Slot>> cells{At(move.A), At(move.B)};
        if (move.solution)
            for (const auto& content : move.solution->contents)
                if (const auto* const module = content ? content->GetSlotModule() : nullptr)
                    cells.insert(module->Slot());
        return GoalWorth(cells);
    }

    int GoalWorth(const std::set<std::shared_ptr<Slot>>& cells) const {
        std::vector<ItemColorInfo> colours;
        for (const auto& goal : field->GetContext()->GetAll<ColorCollectionGoal>())
            if (!goal->isComplete)
                colours.push_back(goal->colorInfo);
        std::set<std::shared_ptr<Block>> blocks;
        int worth = 0;
        for (const auto& cell : cells) {
            if (!cell)
                continue;
            for (const auto& modifier : cell->GetAllContent<SlotModifier>().value_or(
                     std::vector<std::shared_ptr<SlotModifier>>()))
                if (std::dynamic_pointer_cast<SimpleModifier>(modifier))
                    worth += 2;
            for (const Side side : Sides::straight)
                if (const auto next = (*cell)[side])
                    if (auto block = std::dynamic_pointer_cast<Block>(next->GetCurrentContent()))
                        blocks.insert(std::move(block));
            if (const auto chip = cell->GetContent<Chip>())
                if (const auto* const coloured = dynamic_cast<const IColored*>(chip.get()))
                    worth += static_cast<int>(std::ranges::count(colours, coloured->ColorInfo()));
        }
        return worth + 2 * static_cast<int>(blocks.size());
    }

    // As for a swap, the group that does most for the goals, and of those the largest; now and
    // then any.
    void TapGroup(MatchClickGameplay& mode) {
        const auto groups = mode.FindMoves();
        ASSERT_FALSE(groups.empty()) << "the board offers no group and was not shuffled";
        auto chosen = groups.begin() + Pick(static_cast<int>(groups.size()));
        if (Pick(4) > 0)
            chosen = std::ranges::max_element(groups, {}, [this](const auto& group) {
                return GoalWorth({group.begin(), group.end()}) * 100 +
                       static_cast<int>(group.size());
            });
        Tap((*chosen)[static_cast<std::size_t>(Pick(static_cast<int>(chosen->size())))]
                ->coordinate);
        Settle();
    }

    // The longest chain: a path of its cells, drawn in order.
    void DrawChain(const MatchChainGameplay& mode) {
        const auto path = Play::LongestChainPath(mode);
        ASSERT_FALSE(path.empty()) << "the board offers no chain and was not shuffled";
        Draw(path);
        Settle();
    }

    // Mostly the move that does most for the goals, and of those the largest; now and then any.
    void Move() {
        if (const auto chains = std::dynamic_pointer_cast<MatchChainGameplay>(gameplay))
            return DrawChain(*chains);
        if (const auto taps = std::dynamic_pointer_cast<MatchClickGameplay>(gameplay))
            return TapGroup(*taps);
        const auto mode = std::dynamic_pointer_cast<MatchThreeGameplay>(gameplay);
        ASSERT_TRUE(mode);
        const auto moves = mode->FindMoves().ToList();
        ASSERT_FALSE(moves.empty()) << "the board offers no move and was not shuffled";
        auto chosen = moves.begin() + Pick(static_cast<int>(moves.size()));
        if (Pick(4) > 0)
            chosen = std::ranges::max_element(moves, {}, [this](const auto& move) {
                return GoalWorth(move) * 100 + move.potencial;
            });
        Swipe(chosen->A, chosen->B);
        Settle();
    }

    Result PlayGame(const std::shared_ptr<LevelScriptOrdered>& level, std::uint32_t seed) {
        KRandom::Main() = KRandom(static_cast<int>(seed));
        picks = seed;
        NewSpace();
        Play(level);
        Result result;
        EXPECT_TRUE(FrameUntil([this] { return gameplay && IsSettled(); }, 600)) << Report();
        // A level of two boards builds the second in place of the first once its goals are
        // reached, and is won on the last.
        const std::size_t boards = level->GetNodes<BuildLevelNode>().size();
        std::size_t played = 1;
        for (int move = 0;
             move < 200 && gameplay && !gameplay->IsLevelFailed() && !HasFatalFailure(); ++move) {
            if (!gameplay->IsLevelComplete()) {
                Move();
                continue;
            }
            if (played == boards)
                break;
            const auto done = field;
            EXPECT_TRUE(FrameUntil([&] { return field != done && gameplay && IsSettled(); }, 1800))
                << "level " << level->ID << " built no board after board " << played << "\n"
                << Report();
            ++played;
        }
        result.won = gameplay && gameplay->IsLevelComplete() && played == boards;
        result.movesLeft = MovesLeft();
        const std::string end = result.won ? "LevelComplete" : "LevelFailed";
        EXPECT_TRUE(FrameUntil([&] { return IsCurrent(end); }, 60 * 120))
            << "level " << level->ID << " did not end on " << end << "\n"
            << Report();
        result.score = score->Value();
        result.stars = level->stars->GetCount(result.score);
        return result;
    }

    std::uint32_t picks = 0;
};

// The levels of the Orchard.
constexpr int shippedLevels = 60;

TEST_F(ShippedLevels, AreTheLevelsOfTheOrchardInOrder) {
    const auto levels = Previews();
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(shippedLevels));
    for (int order = 1; order <= shippedLevels; ++order) {
        EXPECT_EQ(levels[static_cast<std::size_t>(order - 1)]->worldName, "Orchard");
        EXPECT_EQ(levels[static_cast<std::size_t>(order - 1)]->order, order);
    }
}

class ShippedLevel : public ShippedLevels, public testing::WithParamInterface<int> {};

TEST_P(ShippedLevel, IsWonByABotThatPlaysItsModeWithTheFirstStarForEveryWin) {
    const auto levels = Previews();
    ASSERT_LT(static_cast<std::size_t>(GetParam()), levels.size());
    const auto& level = levels[static_cast<std::size_t>(GetParam())];
    GlobalCoroutine::Run(Complete(level->LoadCompletely()));
    ASSERT_FALSE(level->IsPreview());

    const int games = GamesPerLevel();
    std::vector<Result> results;
    for (int game = 0; game < games; ++game)
        results.push_back(PlayGame(level, static_cast<std::uint32_t>(game + 1)));
    const auto wins = std::ranges::count(results, true, &Result::won);
    EXPECT_GT(wins, 0) << "the level was never won";
    for (const Result& result : results)
        if (result.won)
            EXPECT_GE(result.stars, 1) << "won with " << result.score << " points";

    if (std::getenv("JAMJAR_LEVEL_GAMES")) {
        std::string row = fmt::format("level {:>2}: {}/{} won;", level->ID, wins, games);
        for (const Result& result : results)
            row += fmt::format(" {}{}:{}*{}", result.won ? "" : "lost ", result.score, result.stars,
                               result.won ? fmt::format("+{}", result.movesLeft) : std::string());
        std::printf("%s\n", row.c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(, ShippedLevel, testing::Range(0, shippedLevels),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });

} // namespace
} // namespace KMatchThree
