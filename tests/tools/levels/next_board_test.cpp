/*
 * Checks levels of two boards, where the map under 'next' describes a second board that follows
 * the first. One fixture compiles sources and looks at the graph, at what the second board takes
 * over from the first, and at the faults of a wrong 'next'. The other plays the compiled script in
 * a space of the game, swapping fruit and running frames until a board is won or lost. Both work
 * from one source, changed where needed by replacing a piece of its text.
 */
#include "base/serialization/serializator.h"
#include "framework/features/life_system.h"
#include "framework/pages/page.h"
#include "framework/spaces/space.h"
#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/level.h"
#include "game/board/slot_info.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/match_three_gameplay.h"
#include "game/gameplay/score.h"
#include "game/scripts/dialogue/dialogue_node.h"
#include "game/scripts/entry_nodes.h"
#include "game/scripts/field_nodes.h"
#include "game/scripts/level_complete_node.h"
#include "game/scripts/level_limitation.h"
#include "game/scripts/level_script_ordered.h"
#include "game/scripts/next_board_node.h"
#include "game/scripts/wait_nodes.h"
#include "tests/support/board_game.h"
#include "tests/support/level_source_test.h"
#include "tools/levels/level_compiler.h"
#include "tools/levels/level_source.h"

#include <gmock/gmock.h>

namespace KMatchThree::Levels {
namespace {

using testing::HasSubstr;

// A level of two boards: a first of a single match, and a wider second that asks for more, with
// keys of its own and a step of its own. The second board's keys begin on line 21.
constexpr std::string_view twoBoards = R"(world: Orchard
order: 1
stars: [100, 200, 300]
moves: 9
colours: 4
seed: 5
physic: Realistic
generator: [{piece: Fruit, weight: 20}, {piece: Bomb, weight: 1}]
limits: [{piece: Bomb, count: 1}]
goals:
  - {goal: MatchGoal, count: 1}
coats: |
  . 1 . .
  . . . .
  . . . .
board: |
  ? ? ? ?
  ? ? ? ?
  ? ? ? ?
next:
  moves: 6
  goals:
    - {goal: MatchGoal, count: 2}
  board: |
    ? ? ? ? ?
    ? ? ? ? ?
    ? ? ? ? ?
  script:
    - after: 1
)";

// Replaces the first place where the text occurs, so the text must be long enough to pick out one
// place; the deeper indent is what marks a row or goal of the second board. A text that doesn't
// occur makes replace throw std::out_of_range.
std::string Changed(std::string_view from, std::string_view to) {
    std::string yaml(twoBoards);
    yaml.replace(yaml.find(from), from.size(), to);
    return yaml;
}

class NextBoard : public LevelSourceTest {};

TEST_F(NextBoard, BuildsTheSecondBoardOnceTheFirstsGoalsAreReachedWithMovesOfItsOwn) {
    // Compiled and read back as the game reads it.
    const auto files = CompileLevels({{"levels/7.yaml", std::string(twoBoards)}});
    const auto script = LevelScriptBase::Load<LevelScriptOrdered>(files[0].text, false);
    ASSERT_TRUE(script);
    const auto builds = script->GetNodes<BuildLevelNode>();
    ASSERT_EQ(builds.size(), 2u);
    ASSERT_EQ(script->GetNodes<NextBoardNode>().size(), 1u);
    // The second board's 6 moves are held by the node between the boards, while the script's own
    // extension keeps the 9 of the first.
    EXPECT_EQ(script->GetNodes<NextBoardNode>()[0]->count, 6);
    ASSERT_EQ(script->extensions.size(), 1u);
    ASSERT_TRUE(script->extensions[0]->GetVariable<CountVariable>());
    EXPECT_EQ(script->extensions[0]->GetVariable<CountVariable>()->value, 9);

    // launch -> first build -> its goals -> the moves -> second build -> the end, and the second
    // board's step off the second build.
    const auto follows = [&](const Node& from, const Node& to) {
        return std::ranges::any_of(script->Connections(), [&](const auto& connection) {
            return (&connection.A()->node == &from && &connection.B()->node == &to) ||
                   (&connection.B()->node == &from && &connection.A()->node == &to);
        });
    };
    const auto& goals = *script->GetNodes<WaitGoalsReachedNode>().at(0);
    const auto& moves = *script->GetNodes<NextBoardNode>()[0];
    const auto& end = *script->GetNodes<LevelCompleteNode>().at(0);
    const auto& start = *script->GetNodes<OnFieldStartNode>().at(0);
    EXPECT_TRUE(follows(*script->GetNodes<OnLaunchNode>().at(0), *builds[0]));
    EXPECT_TRUE(follows(*builds[0], goals));
    EXPECT_TRUE(follows(goals, moves));
    EXPECT_TRUE(follows(moves, *builds[1]));
    EXPECT_TRUE(follows(*builds[1], end));
    // The end belongs to the second build alone: a link from the first would let the level end
    // without its second board.
    EXPECT_FALSE(follows(*builds[0], end));
    EXPECT_TRUE(follows(*builds[1], start));
    EXPECT_FALSE(follows(*builds[0], start));

    // The second board has its own shape and goals; the rest of the first's it keeps, but for
    // the grids over the first board.
    const Level& first = *builds[0]->level;
    const Level& second = *builds[1]->level;
    EXPECT_EQ(first.size, int2(4, 3));
    EXPECT_EQ(second.size, int2(5, 3));
    EXPECT_EQ(second.physic, "Realistic");
    EXPECT_EQ(second.randomSeed, 5);
    const auto ids = [](const Level& level) {
        std::vector<std::string> found;
        for (const auto& extension : level.extensions)
            found.push_back(extension->ID());
        return found;
    };
    // The second board replaces the goals with its own list and inherits the limit on bombs. Both
    // lists therefore hold a match goal and a limit, and the IDs agree although the goal asks for
    // 2 matches in place of 1.
    EXPECT_EQ(ids(first), ids(second));
    ASSERT_TRUE(second.extensions.at(0)->GetVariable<CollectionSizeVariable>());
    EXPECT_EQ(second.extensions[0]->GetVariable<CollectionSizeVariable>()->count, 2);
    const auto contents = [](const Level& level) {
        std::vector<std::string> found;
        for (const auto& slot : level.slots)
            for (const auto& content : slot->Content())
                found.push_back(content->ID());
        return found;
    };
    // The coats are drawn cell by cell over the board of 4 by 3, so they are not carried over to
    // one of 5 by 3. The generator has no such tie to the shape and is kept.
    EXPECT_THAT(contents(first), testing::Contains("Honey"));
    EXPECT_THAT(contents(second), testing::Not(testing::Contains("Honey")));
    EXPECT_THAT(contents(second), testing::Contains("MixedGenerator"));
}

TEST_F(NextBoard, RefusesWhatHoldsForTheWholeLevelAndAThirdBoardAtTheirLines) {
    const std::pair<std::string, std::string> faults[] = {
        {Changed("  moves: 6\n", "  stars: [1, 2, 3]\n"),
         "7.yaml:21: 'stars' holds for the whole level"},
        {Changed("  moves: 6\n", "  colours: 5\n"), "7.yaml:21: 'colours' holds for the whole"},
        {Changed("  moves: 6\n", "  next: {board: '?'}\n"), "7.yaml:21: A level has at most two"},
        {Changed("  moves: 6\n", "  bored: 6\n"), "7.yaml:21: Unknown key 'bored'"},
        {Changed("  moves: 6\n", "  moves: 1\n"), "7.yaml:21: 1 is not from 2"},
        {Changed("  board: |\n    ? ? ? ? ?\n", "  boards: |\n    ? ? ? ? ?\n"),
         "Unknown key 'boards'"},
        {Changed("    ? ? ? ? ?\n  script", "    ? ? Z ? ?\n  script"), "7.yaml:27:"},
        {Changed("    - after: 1\n", "    - lesson: middle\n"),
         "7.yaml:29: The level has no layer 'middle'"},
        {std::string(twoBoards.substr(0, twoBoards.find("next:"))) + "next: 3\n",
         "7.yaml:20: 'next' is a map"},
    };
    for (const auto& [yaml, fault] : faults)
        EXPECT_THAT(FaultOf(yaml), HasSubstr(fault)) << yaml;
}

// Plain pages of the level's screen, behind the shipped ones of the same IDs.
constexpr auto pages = R"(
{type: Page, ID: Field, defaultMode: 2},
{type: Page, ID: GoalsAreReached, defaultMode: 2},
{type: Page, ID: LevelComplete, defaultMode: 2},
{type: Page, ID: LevelFailed, defaultMode: 2})";

class TwoBoards : public BoardGame {
protected:
    TwoBoards() : BoardGame({}, {}, {}, pages) {}

    // Puts the script into the context of a new space before playing it, then runs up to 600
    // frames until there is a gameplay and the board is at rest. It has to return void, because a
    // failed ASSERT returns without a value.
    void Start(std::string_view yaml) {
        const auto script = CompileLevel(DataNode::Parse(yaml, "7.yaml"), "7");
        NewSpace();
        space->GetContext()->SetArgument<LevelScriptBase>(script);
        Play(script);
        ASSERT_TRUE(FrameUntil([this] { return gameplay && IsSettled(); }, 600)) << Report();
    }

    int MovesLeft() const { return space->GetContext()->Get<LevelMovements>()->movesLeft; }

    // Gives false while no page is current, so it can be asked on every frame of a wait.
    bool IsCurrent(std::string_view id) const {
        const auto page = Page::GetCurrent();
        return page && page->ID() == id;
    }

    // The swap of the most fruit, and the frames until the board waits again or is done.
    void Move() {
        const auto mode = std::dynamic_pointer_cast<MatchThreeGameplay>(gameplay);
        ASSERT_TRUE(mode);
        const auto moves = mode->FindMoves().ToList();
        // An empty list must stop here, since max_element would give its end iterator, which may
        // not be dereferenced. Of several moves with the same highest potencial, the first is
        // taken.
        ASSERT_FALSE(moves.empty()) << Report();
        const auto best = std::ranges::max_element(moves, {}, &MatchThreeGameplay::Move::potencial);
        Swipe(best->A, best->B);
        Settle();
    }
};

TEST_F(TwoBoards, PlayTheSecondInPlaceOfTheFirstWithItsMovesAndTheScoreSoFar) {
    Start(twoBoards);
    const auto first = field;
    Move();
    // The first board asks for a single match, so one swap completes it. The score is noted now,
    // to be compared once the second board is there.
    ASSERT_TRUE(gameplay->IsLevelComplete()) << Report();
    const int points = score->Value();
    EXPECT_GT(points, 0);

    // No bonus and no end page between the boards: the first slides away, and the second comes
    // with the moves of its own.
    ASSERT_TRUE(FrameUntil([&] { return field != first && gameplay && IsSettled(); }, 900))
        << Report();
    EXPECT_FALSE(first->IsAlive());
    EXPECT_FALSE(IsCurrent("LevelComplete"));
    EXPECT_EQ(field->Area().size, int2(5, 3));
    EXPECT_EQ(MovesLeft(), 6);
    EXPECT_EQ(score->Value(), points);

    // Two matches are asked of six moves, and the loop ends as soon as they are made.
    for (int move = 0; move < 6 && !gameplay->IsLevelComplete(); ++move)
        Move();
    ASSERT_TRUE(gameplay->IsLevelComplete()) << Report();
    ASSERT_TRUE(FrameUntil([this] { return IsCurrent("LevelComplete"); }, 1800)) << Report();
    EXPECT_GT(score->Value(), points);
}

TEST_F(TwoBoards, AreLostWhenTheSecondBoardsMovesRunOutAndCostTheLifeOfTheLevel) {
    const auto lives = Integration::Get<LifeSystem>();
    ASSERT_TRUE(lives);
    const int count = lives->Lives().count;
    // As the level's start does.
    lives->LockLife();
    // Only the second board's goal is raised, so the first is still won with one swap, while 99
    // matches are asked of the six moves after it.
    Start(Changed("    - {goal: MatchGoal, count: 2}", "    - {goal: MatchGoal, count: 99}"));
    Move();
    const auto first = field;
    ASSERT_TRUE(FrameUntil([&] { return field != first && gameplay && IsSettled(); }, 900))
        << Report();
    // The first board's win gave the life back, and the second board put it at stake again.
    EXPECT_TRUE(lives->Lives().lifeLock);
    for (int move = 0; move < 6; ++move)
        Move();
    EXPECT_TRUE(gameplay->IsLevelFailed()) << Report();
    EXPECT_TRUE(FrameUntil([this] { return IsCurrent("LevelFailed"); }, 600)) << Report();
    // The count was taken before the life was locked. Winning the first board costs nothing and
    // losing the second costs one life, after which no life is locked any more.
    EXPECT_EQ(lives->Lives().count, count - 1);
    EXPECT_FALSE(lives->Lives().lifeLock);
}

} // namespace
} // namespace KMatchThree::Levels
