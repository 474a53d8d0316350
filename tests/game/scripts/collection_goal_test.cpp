/*
 * Plays short boards with collection goals and checks what is counted, when it is counted and when
 * the level is won. Most tests build a board, make one swipe that destroys three strawberries, let
 * the board settle and then read the goal, its counter and the level's state. Goals count at once
 * or when their flights land, and one of size zero is measured by what is left on the board
 * instead.
 */
#include "engine/drawing/sprite.h"
#include "engine/drawing/sprite_renderer.h"
#include "framework/pages/page.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/content/chip.h"
#include "game/gameplay/score.h"
#include "game/presentation/effect.h"
#include "game/scripts/collection_goal.h"
#include "goal_board.h"

namespace KMatchThree::GoalTesting {
namespace {

using testing::Each;

// The dash keeps a missing sprite apart from a body without an icon and from any real name in a
// failure message.
std::string NameOf(const std::shared_ptr<const Sprite>& sprite) {
    return sprite ? sprite->name : "-";
}

struct CountCase {
    std::string goal;
    bool area;
};

TEST_F(GoalBoard, ACountGoalCollectsNoMoreThanItsSize) {
    // Without a counter to fly to, a goal with a flight counts at once too.
    for (const CountCase& test : {CountCase{"Fruits", false}, CountCase{"FruitsAtOnce", true}}) {
        // The first round has no board yet; later rounds take the last one away before building
        // their own.
        if (field)
            field->Kill();
        if (test.area)
            AddArea("PlainGoals");
        BuildWith(cascade, {ColourGoal(test.goal, 0, 2)});
        const auto goal = Goals<ColorCollectionGoal>().front();
        int flights = 0;
        // Looks at the pages as each content starts to be destroyed; a count of zero at the end
        // shows that none of those moments found them animating.
        const Subscription watch = field->Events()->onStartDestroying.Subscribe(
            [&](SlotContent&, HitContext*) { flights += Page::HasActiveAnimations() ? 1 : 0; });
        Swipe({2, 0}, {2, 1});
        ASSERT_TRUE(Settle()) << test.goal;
        // Three strawberries went.
        EXPECT_EQ(goal->collected, 2) << test.goal;
        // Three went for a goal of 2: the count stops at 2, so the counter shows "0" and not a
        // negative number.
        EXPECT_EQ(goal->GetCounterValue(), "0") << test.goal;
        EXPECT_TRUE(goal->IsComplete()) << test.goal;
        EXPECT_TRUE(gameplay->IsLevelComplete()) << test.goal;
        EXPECT_EQ(flights, 0) << test.goal;
    }
}

struct FlightCase {
    std::string goal;
    // The picture that the flights show; empty for a body without one.
    std::string picture;
    bool pause;
};

TEST_F(GoalBoard, FlightsCountAsTheyLandEvenInAPauseAndTheLastMoveStillWins) {
    AddArea("PlainGoals");
    const auto flights = [&] { return space->GetContext()->GetAll<Effect>().ToList(); };
    // The game's own goal and flight among them.
    for (const FlightCase& test :
         {FlightCase{"FruitsBare", "", false}, FlightCase{"Fruits", "Strawberry", true},
          FlightCase{"FruitGoal", "Strawberry", false}}) {
        if (field) {
            field->Kill();
            score->Kill();
        }
        // The swipe uses up the only move while the goal still stands at 0, so the level must wait
        // for the flights before it decides between won and lost.
        const auto limit = LimitMoves(1);
        BuildWith(cascade, {ColourGoal(test.goal, 0, 3)});
        const auto goal = Goals<ColorCollectionGoal>().front();

        Swipe({2, 0}, {2, 1});
        ASSERT_TRUE(FrameUntil([&] { return flights().size() == 3; }, 120)) << Report();
        // A body without an "Icon" object is passed over, which is why the bare goal needs no
        // picture.
        for (const auto& flight : flights())
            if (const auto icon = flight->Body()->Object().Find("Icon"))
                EXPECT_EQ(NameOf(icon->GetComponent<SpriteRenderer>()->sprite), test.picture);
        EXPECT_EQ(goal->collected, 0) << test.goal;
        EXPECT_TRUE(Page::HasActiveAnimations()) << test.goal;

        // A pause stops the board's clock, but the flights land and let the pages go.
        if (test.pause) {
            space->SetTimeScale(0);
            ASSERT_TRUE(FrameUntil([&] { return goal->collected == 3; }, 120));
            // The count rises as the last flight lands; two more frames let the hold on the pages
            // go before it is checked.
            Frame(2);
            EXPECT_FALSE(Page::HasActiveAnimations());
            space->SetTimeScale(1);
        }
        ASSERT_TRUE(Settle()) << test.goal;
        EXPECT_EQ(goal->collected, 3) << test.goal;
        EXPECT_TRUE(gameplay->IsLevelComplete()) << test.goal << "\n" << Report();
        EXPECT_FALSE(gameplay->IsLevelFailed()) << test.goal;
        // The next round adds its own limit of one move, so this one must not stay in the space.
        limit->Kill();
    }
}

TEST_F(GoalBoard, AGoalForAllShowsWhatIsLeftUntilNoneIsInASlot) {
    const auto plain = AddArea("PlainGoals");
    BuildWith(cascade, {ColourGoal("FruitsAtOnce", 0, 0)});
    const auto goal = Goals<ColorCollectionGoal>().front();
    ASSERT_TRUE(Settle());
    // The board's settling refreshes the counter.
    EXPECT_EQ(TextOf(plain->counters[0]), "3");
    EXPECT_FALSE(goal->IsComplete());
    // A strawberry on its way out is no longer on the board.
    std::vector<std::string> left;
    // Reads the counter at the start of each destruction: it is "0" at the first of the three
    // already, since all of them have left the count by then.
    const Subscription watch = field->Events()->onStartDestroying.Subscribe(
        [&](SlotContent&, HitContext*) { left.push_back(goal->GetCounterValue()); });
    Swipe({2, 0}, {2, 1});
    ASSERT_TRUE(Settle());
    EXPECT_THAT(left, Each("0"));
    // With size 0 nothing is added up; the goal is complete because no strawberry is left in a
    // slot.
    EXPECT_EQ(goal->collected, 0);
    EXPECT_TRUE(goal->IsComplete());
    EXPECT_TRUE(gameplay->IsLevelComplete());
    EXPECT_EQ(TextOf(plain->counters[0]), "v");
}

TEST_F(GoalBoard, AColourThatTheLevelDoesNotMapIsNeverOnTheBoard) {
    Build({"R B R", "B R B", "R B R"},
          {.generators = false, .colours = 2, .adjust = [](Level& level) {
               // The level maps 2 colours and the goals ask for index 5. The goal of 3 can then
               // not be reached, while the one for all has nothing left to collect and is complete
               // at once.
               level.extensions.push_back(ColourGoal("FruitsAtOnce", 5, 3));
               level.extensions.push_back(ColourGoal("FruitsAtOnce", 5, 0));
           }});
    const auto goals = Goals<ColorCollectionGoal>();
    ASSERT_EQ(goals.size(), 2u);
    for (const auto& goal : goals) {
        EXPECT_EQ(goal->colorInfo, ItemColorInfo::ByID(-1));
        EXPECT_EQ(goal->GetIcon(), nullptr);
    }
    EXPECT_FALSE(goals[0]->IsComplete());
    EXPECT_TRUE(goals[1]->IsComplete());
}

TEST_F(GoalBoard, AContentGoalCollectsItsIDOrElseTheFirstDestroyableContent) {
    // The first goal sets no ID and falls back to the fruit; the second names its content and a
    // size of 4.
    BuildWith(cascade, {Goal("Contents"), Goal("Contents", [](ContentInfo& goal) {
                            goal.GetVariable<ContentIDVariable>()->id = "Box";
                            goal.GetVariable<CollectionSizeVariable>()->count = 4;
                        })});
    const auto goals = Goals<ContentCollectionGoal>();
    ASSERT_EQ(goals.size(), 2u);
    EXPECT_EQ(goals[0]->contentID, "Fruit");
    EXPECT_EQ(goals[0]->GetIcon(), nullptr);
    EXPECT_EQ(goals[1]->contentID, "Box");
    EXPECT_EQ(NameOf(goals[1]->GetIcon()), "Pear");
    Swipe({2, 0}, {2, 1});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(goals[0]->collected, 6);
    // 6 collected and 4 to go: the goal's own size is 10.
    EXPECT_EQ(goals[0]->GetCounterValue(), "4");
    EXPECT_EQ(goals[1]->collected, 0);
}

struct RatingCase {
    int2 cell;
    int colour;
    int box;
};

TEST_F(GoalBoard, AGoalRatesTheSlotsOfWhatItWouldCollectUntilItIsComplete) {
    BuildWith({"R B", "1 _"},
              {ColourGoal("FruitsAtOnce", 0, 1), Goal("Contents", [](ContentInfo& goal) {
                   goal.GetVariable<ContentIDVariable>()->id = "Crate";
               })});
    const auto colours = Goals<ColorCollectionGoal>().front();
    const auto crates = Goals<ContentCollectionGoal>().front();
    // Rows are written from the top while y counts from the bottom, so {0, 1} is the "R" and {0,
    // 0} the crate below it. The empty cell {1, 0} rates 0 for both goals.
    for (const RatingCase& test : {RatingCase{{0, 1}, 10, 0}, RatingCase{{1, 1}, 0, 0},
                                   RatingCase{{0, 0}, 0, 10}, RatingCase{{1, 0}, 0, 0}}) {
        EXPECT_EQ(colours->RateSlot(*At(test.cell)), test.colour) << test.cell.ToString();
        EXPECT_EQ(crates->RateSlot(*At(test.cell)), test.box) << test.cell.ToString();
    }
    // Sets the count to the goal's size by hand; the slot that rated 10 above now rates 0 although
    // its strawberry is still there.
    colours->collected = 1;
    ASSERT_TRUE(colours->IsComplete());
    EXPECT_EQ(colours->RateSlot(*At({0, 1})), 0);
}

} // namespace
} // namespace KMatchThree::GoalTesting
