#include "framework/animation/content_animator.h"
#include "framework/localization/localization.h"
#include "framework/pages/page.h"
#include "framework/spaces/space.h"
#include "game/board/level_events.h"
#include "game/content/bomb.h"
#include "game/gameplay/puzzle_simulation.h"
#include "game/meta/level_progress.h"
#include "game/presentation/level_complete_star.h"
#include "game/scripts/collection_goal.h"
#include "game/scripts/complete_bonus.h"
#include "script_flow.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace KMatchThree::ScriptTesting {
namespace {

using testing::ElementsAre;
using CompleteType = LevelCompleteNode::CompleteType;

// Writes down the pages as they are shown, and what joins the level's space.
class LevelFlow : public ScriptFlow {
protected:
    LevelFlow() {
        pageWatch = Page::OnShow().Subscribe([this](const Page& page) {
            if (shown.empty() || shown.back() != page.ID())
                shown.push_back(page.ID());
        });
        Watch();
    }

    void Watch() {
        joinWatch = space->onAddItem.Subscribe([this](const std::shared_ptr<GameEntity>& item) {
            if (const auto bomb = std::dynamic_pointer_cast<Bomb>(item);
                bomb && bomb->emitType == SlotContent::EmitType::Script)
                ++bombs;
            if (std::dynamic_pointer_cast<CompleteBonus>(item))
                ++bonuses;
            if (auto collection = std::dynamic_pointer_cast<CollectionGoal>(item))
                goal = std::move(collection);
        });
    }

    static std::shared_ptr<Meta::LevelProgressModule::World> Orchard() {
        return Meta::LevelProgressModule::Get()->GetWorldPropgress("Orchard", false);
    }

    std::vector<std::string> shown;
    int bombs = 0;
    int bonuses = 0;
    std::shared_ptr<CollectionGoal> goal;

private:
    Subscription pageWatch;
    Subscription joinWatch;
};

TEST_F(LevelFlow, AWonLevelTurnsTheMovesLeftIntoBombsSavesTheResultAndAwardsTheStars) {
    // The card names the world as the player reads it, never by its stored name.
    Localization::SetContent(LanguageContent::Load("{content: {Worlds/Orchard/title: Obstgarten}}",
                                                   Language::German, false));
    auto script = Script(6, 2);
    // The goal's 40 points reach the first star; the bombs must carry the score to the second.
    script->stars = std::make_shared<LevelStars>(40, 240, 1000000);
    Start(script);
    EXPECT_FALSE(FastForwardButton()->Object().IsActiveSelf());
    Move(strawberries[0]);
    Move(strawberries[1]);
    EXPECT_EQ(score->Value(), 40);

    ASSERT_TRUE(FrameUntil([this] { return IsCurrent("LevelComplete"); }, 3600)) << Report();
    EXPECT_THAT(shown, ElementsAre("Field", "GoalsAreReached", "Field", "LevelComplete"));
    EXPECT_EQ(bombs, 4) << "one bomb for every move left";
    EXPECT_EQ(MovesLeft(), 0);
    EXPECT_GT(score->Value(), 40 + 4 * 60);
    EXPECT_FALSE(field->IsAlive());
    EXPECT_FALSE(FastForwardButton()->Object().IsActiveSelf());

    EXPECT_EQ(Word("Score"), std::to_string(score->Value()));
    EXPECT_EQ(Word("WorldName"), "Obstgarten");
    EXPECT_EQ(Word("LevelNumber"), "7");
    ASSERT_TRUE(Orchard());
    EXPECT_EQ(Orchard()->GetBestScore("7"), score->Value());
    EXPECT_EQ(Meta::LevelProgressModule::Get()->successCount, 1);

    // Rank by rank, a quarter of a second apart; the two of rank 2 together, and never rank 3.
    std::map<std::string, int> awards;
    const std::set<std::string> ownStars = {"Star1", "Star2", "Twin2", "Star3"};
    for (int frame = 0; frame < 90; ++frame) {
        // The level's card of the shipped screens has stars of its own, which are awarded too.
        for (const auto& star : Behaviour::GetAll<LevelCompleteStar>())
            if (ownStars.contains(star->Object().name) &&
                star->GetAnimator()->IsPlaying(LevelCompleteStar::awardClip))
                awards.try_emplace(star->Object().name, frame);
        Frame();
    }
    ASSERT_EQ(awards.size(), 3);
    EXPECT_EQ(awards["Star2"], awards["Twin2"]);
    EXPECT_NEAR(static_cast<float>(awards["Star2"] - awards["Star1"]) * delta, .25f, 1.5f * delta);
    EXPECT_FALSE(Page::HasActiveAnimations());
}

// How a level ends after two moves.
struct Ending {
    std::string name;
    // Strawberries to collect; 0 for no goal.
    int goal;
    // 0 for none.
    int moves;
    std::string page;
    int wins;
    // How many bonuses join the board.
    int bonuses;
};

void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

class LevelEnding : public LevelFlow, public testing::WithParamInterface<Ending> {};

INSTANTIATE_TEST_SUITE_P(
    ByMovesAndGoals, LevelEnding,
    testing::Values(Ending{"GoalReachedByTheLastMove", 2, 2, "LevelComplete", 1, 1},
                    Ending{"NoGoalAndNoMoveLeft", 0, 2, "LevelComplete", 1, 1},
                    Ending{"GoalUnmetAndNoMoveLeft", 20, 2, "LevelFailed", 0, 0},
                    // Without a limit no bonus joins the board.
                    Ending{"GoalReachedWithoutALimit", 2, 0, "LevelComplete", 1, 0}),
    [](const auto& info) { return info.param.name; });

TEST_P(LevelEnding, EndsOnTheRightPageAndRecordsOnlyAWin) {
    const Ending& ending = GetParam();
    Start(Script(ending.moves, ending.goal));
    Move(strawberries[0]);
    Move(strawberries[1]);
    ASSERT_TRUE(FrameUntil([&] { return IsCurrent(ending.page); }, 1200)) << Report();
    ASSERT_TRUE(FrameUntil([this] { return !field->IsAlive(); }, 120)) << "the board slides away";
    Frame(60);
    EXPECT_EQ(Page::GetCurrent()->ID(), ending.page);
    EXPECT_EQ(bombs, 0);
    EXPECT_EQ(bonuses, ending.bonuses);
    EXPECT_EQ(Meta::LevelProgressModule::Get()->successCount, ending.wins);
    if (ending.goal > 0) {
        ASSERT_TRUE(goal);
        EXPECT_FALSE(goal->counterBodies.empty()) << "the strawberries fly to a counter";
        EXPECT_EQ(goal->collected, 2);
    }
    if (ending.wins > 0) {
        EXPECT_THAT(shown, ElementsAre("Field", "GoalsAreReached", "Field", "LevelComplete"));
        ASSERT_TRUE(Orchard());
        EXPECT_EQ(Orchard()->GetBestScore("7"), 40);
    } else {
        EXPECT_THAT(shown, ElementsAre("Field", "LevelFailed"));
        EXPECT_EQ(Word("LevelFailed.Reason"), goalText);
        EXPECT_FALSE(Orchard()) << "a loss writes no progress";
    }
    EXPECT_FALSE(Page::HasActiveAnimations());
}

TEST_F(LevelFlow, AForcedEndWinsWhateverTheGoalsSayAndKeepsABetterBestScore) {
    Meta::LevelProgressModule::Get()->GetWorldPropgress("Orchard", true)->SetBestScore("7", 5000);
    Start(Script(3, 20, CompleteType::Force));
    ASSERT_TRUE(FrameUntil([this] { return IsCurrent("LevelComplete"); }, 3600)) << Report();
    EXPECT_THAT(shown, ElementsAre("Field", "GoalsAreReached", "Field", "LevelComplete"));
    EXPECT_TRUE(gameplay->IsLevelComplete());
    EXPECT_FALSE(gameplay->IsLevelFailed()) << "the moves ran out, and still it is no loss";
    EXPECT_EQ(bombs, 3);
    EXPECT_EQ(Orchard()->GetBestScore("7"), 5000);
    EXPECT_EQ(Meta::LevelProgressModule::Get()->successCount, 1);
}

TEST_F(LevelFlow, AnEndOnNoMovesWaitsUntilTheBoardCannotBeShuffled) {
    // Neither a goal nor a limit ends this level by itself.
    Start(Script(0, 0, CompleteType::NoMoves));
    Move(strawberries[0]);
    Frame(120);
    EXPECT_THAT(shown, ElementsAre("Field"));
    EXPECT_TRUE(field->IsAlive());
    EXPECT_FALSE(field->complete);

    field->Events()->onShuffleIsNotPossible.Raise();
    ASSERT_TRUE(FrameUntil([this] { return IsCurrent("LevelComplete"); }, 1200)) << Report();
    EXPECT_THAT(shown, ElementsAre("Field", "GoalsAreReached", "Field", "LevelComplete"));
    EXPECT_TRUE(field->complete);
    EXPECT_FALSE(field->IsAlive());
    EXPECT_EQ(bonuses, 0) << "without a limit no bonus joins the board";
    EXPECT_EQ(Meta::LevelProgressModule::Get()->successCount, 1);
    EXPECT_EQ(Orchard()->GetBestScore("7"), 20);
}

TEST_F(LevelFlow, PointsScoredWhileTheBoardSlidesAwayCountInTheResult) {
    Start(Script(0, 2, CompleteType::ReachGoals, ""));
    const float placed = field->Root()->LocalPosition().x;
    Move(strawberries[0]);
    Move(strawberries[1]);
    ASSERT_TRUE(FrameUntil([&] { return field->Root()->LocalPosition().x < placed - 1; }, 120))
        << "the won board slides away";
    ASSERT_TRUE(field->IsAlive());
    score->AddScore(500);
    ASSERT_TRUE(FrameUntil([this] { return IsCurrent("LevelComplete"); }, 600)) << Report();
    EXPECT_EQ(Word("Score"), "540");
    EXPECT_EQ(Orchard()->GetBestScore("7"), 540);
}

// Fast forward pressed in every frame in which its button takes a press, each in a level run of
// its own. The frames are shared out among the instances by their remainder, so that they run side
// by side.
class FastForward : public LevelFlow, public testing::WithParamInterface<int> {
protected:
    static constexpr int shares = 4;

    // Plays the level to its end page, pressing the button in that frame after it has shown up
    // unless that is negative, and gives the frame in which the button went away.
    int PlayPressing(const std::shared_ptr<LevelScriptOrdered>& script, int press) {
        NewSpace();
        Watch();
        bombs = 0;
        Start(script);
        EXPECT_TRUE(
            FrameUntil([this] { return FastForwardButton()->Object().IsActiveSelf(); }, 600));
        int gone = -1;
        for (int frame = 0; frame < 3600 && !IsCurrent("LevelComplete"); ++frame) {
            if (frame == press)
                GameTest::Tap(FastForwardButton()->Object());
            if (gone < 0 && !FastForwardButton()->Object().IsActiveSelf())
                gone = frame;
            Frame();
        }
        EXPECT_TRUE(IsCurrent("LevelComplete")) << Report();
        EXPECT_EQ(bombs, 3);
        EXPECT_EQ(MovesLeft(), 0);
        EXPECT_FALSE(field->IsAlive());
        EXPECT_TRUE(FrameUntil([] { return !Page::HasActiveAnimations(); }, 120))
            << "a page token outlived the board";
        EXPECT_FALSE(FastForwardButton()->Object().IsActiveSelf());
        return gone;
    }
};

INSTANTIATE_TEST_SUITE_P(Frames, FastForward, testing::Range(0, 4));

TEST_P(FastForward, PressedAtAnyFrameOfTheBonusEndsWell) {
    const auto script = Script(3, 0, CompleteType::Force);
    const int last = PlayPressing(script, -1);
    ASSERT_GT(last, 30);
    int runs = 1;
    int fastForwarded = 0;
    for (int press = GetParam(); press <= last; press += shares) {
        SCOPED_TRACE("pressed in frame " + std::to_string(press) + " of " + std::to_string(last));
        PlayPressing(script, press);
        ++runs;
        fastForwarded +=
            dynamic_cast<const FastForwardSimulation*>(field->Simulation().get()) ? 1 : 0;
        if (HasFailure())
            break;
    }
    EXPECT_GT(fastForwarded, 0);
    EXPECT_EQ(Meta::LevelProgressModule::Get()->successCount, runs);
}

TEST_F(LevelFlow, TwoBuildNodesPlayTwoBoardsWithOneScoreAndOneMoveCounter) {
    // Start, build, catcher, build, complete: the catcher holds the first board until the test
    // passes it on to the second build node, which replaces it.
    auto script = Header(3);
    const auto begin = std::make_shared<OnLaunchNode>();
    const auto first = std::make_shared<BuildLevelNode>();
    const auto between = std::make_shared<Catcher>();
    const auto second = std::make_shared<BuildLevelNode>();
    const auto complete = std::make_shared<LevelCompleteNode>();
    first->level = LevelWith(0);
    second->level = LevelWith(0);
    complete->bonusID = "Bombs";
    int id = 0;
    for (const std::shared_ptr<Node>& node :
         std::initializer_list<std::shared_ptr<Node>>{begin, first, between, second, complete}) {
        node->id = ++id;
        script->AddNode(node);
    }
    script->Connect(begin->outputPort, first->triggerPort);
    script->Connect(first->outputPort, between->port);
    script->Connect(between->port, second->triggerPort);
    script->Connect(second->outputPort, complete->triggerPort);
    script = Stored(script);

    Start(script);
    const auto board = field;
    Move(strawberries[0]);
    EXPECT_EQ(MovesLeft(), 2);
    EXPECT_EQ(score->Value(), 20);

    // The first build node answers pulls with its board, and builds nothing while it lives.
    const auto held = script->GetNodes<Catcher>().front();
    ASSERT_EQ(held->pushes.size(), 1);
    EXPECT_EQ(held->Pull<std::shared_ptr<Field>>(held->port), board);
    script->GetNodes<BuildLevelNode>().front()->OnTrigger({});
    Frame(10);
    EXPECT_EQ(field, board);

    // Back along the catcher's two connections: the first build node takes nothing at its output.
    held->Push(held->port, held->pushes.front());
    ASSERT_TRUE(FrameUntil([&] { return field != board && gameplay && IsSettled(); }, 600))
        << Report();
    EXPECT_FALSE(board->IsAlive());
    EXPECT_EQ(gameplay->Turns(), 0);
    Move(strawberries[0]);
    EXPECT_EQ(MovesLeft(), 1);
    EXPECT_EQ(score->Value(), 40);
    Move(strawberries[1]);
    ASSERT_TRUE(FrameUntil([this] { return IsCurrent("LevelComplete"); }, 1200)) << Report();
    EXPECT_EQ(Word("Score"), "60");
    EXPECT_EQ(Orchard()->GetBestScore("7"), 60);
}

} // namespace
} // namespace KMatchThree::ScriptTesting
