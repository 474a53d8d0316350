#include "base/serialization/serializator.h"
#include "engine/drawing/sprite.h"
#include "engine/ui/image_view.h"
#include "framework/behaviours/behaviour.h"
#include "framework/labels/label_format.h"
#include "game/board/design_variables.h"
#include "game/board/item_color_palette.h"
#include "game/board/slot.h"
#include "game/gameplay/score.h"
#include "game/scripts/collection_goal.h"
#include "game/scripts/combinations_goal.h"
#include "game/scripts/star_goal.h"
#include "goal_board.h"

namespace KMatchThree::GoalTesting {
namespace {

using testing::ElementsAre;

// A level's star goal asks for the stars of its design.
void TwoStars(ContentInfo& goal) {
    goal.GetVariable<CountVariable>()->value = 2;
}

SceneObject& TintOf(const Handle<LevelGoalCounter>& counter) {
    return *counter->Object().Find("Tint");
}

std::string SpriteOf(const Handle<LevelGoalCounter>& counter) {
    const auto& sprite = counter->iconRenderers.front()->CurrentSprite();
    return sprite ? sprite->name : "-";
}

TEST_F(GoalBoard, EveryAreaShowsEveryGoalAndACompleteGoalKeepsItsLook) {
    const auto plain = AddArea("PlainGoals");
    const auto showing = AddArea("ShowingGoals");
    BuildWith(cascade, {Goal("Matches",
                             [](ContentInfo& goal) {
                                 goal.GetVariable<CollectionSizeVariable>()->count = 2;
                             }),
                        ColourGoal("FruitsAtOnce", 0, 3)});
    ASSERT_EQ(plain->counters.size(), 2u);
    ASSERT_EQ(showing->counters.size(), 2u);
    const auto matches = Goals<CombinationsGoal>().front();
    EXPECT_EQ(matches->counterBodies, (std::vector{plain->counters[0], showing->counters[0]}));
    // As the level's page is shown.
    UIRefresh::Invoke();
    for (const auto& counter : {plain->counters[0], showing->counters[0]}) {
        EXPECT_TRUE(counter->IsActive());
        EXPECT_EQ(SpriteOf(counter), "Lemon");
        EXPECT_EQ(TextOf(counter), "2");
    }
    // A colour's counter shows the chip of the colour, in the colour.
    const Handle<LevelGoalCounter> strawberries = plain->counters[1];
    EXPECT_EQ(SpriteOf(strawberries), "Strawberry");
    EXPECT_EQ(TextOf(strawberries), "3");
    EXPECT_EQ(TintOf(strawberries).GetComponent<ImageView>()->color,
              field->GetContext()->Get<ItemColorPalette>()->Get(0));

    Swipe({2, 0}, {2, 1});
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(gameplay->IsLevelComplete()) << Report();
    // The first match left one to make; the second completed the goal, which a plain counter
    // marks and one with clips plays, keeping its last number.
    EXPECT_EQ(TextOf(plain->counters[0]), "v");
    EXPECT_EQ(TextOf(showing->counters[0]), "1");
    EXPECT_EQ(TintOf(showing->counters[0]).LocalPosition().z, 1);
    EXPECT_EQ(TextOf(strawberries), "v");
    // A reset of the look, which the scene may bind, takes back the mark and the clip's pose.
    strawberries->Rollout();
    EXPECT_EQ(TextOf(strawberries), "");
    const Handle<LevelGoalCounter> shownStrawberries = showing->counters[1];
    ASSERT_EQ(TintOf(shownStrawberries).LocalPosition().z, 1);
    shownStrawberries->Rollout();
    EXPECT_EQ(TintOf(shownStrawberries).LocalPosition().z, 0);

    // The counters go with the board, the plain ones at once and the others after their clip,
    // and the next board takes them again.
    field->Kill();
    score->Kill();
    EXPECT_FALSE(plain->counters[0]->IsActive());
    EXPECT_TRUE(showing->counters[0]->IsActive());
    Frame(20);
    EXPECT_FALSE(showing->counters[0]->IsActive());
    const std::vector before{plain->counters[0], showing->counters[0]};
    BuildWith(cascade, {Goal("Stars", TwoStars)});
    EXPECT_EQ(Goals().front()->counterBodies, before);
    UIRefresh::Invoke();
    EXPECT_EQ(TextOf(plain->counters[0]), "2");
    EXPECT_EQ(SpriteOf(plain->counters[0]), "Lemon");
    // Shown again, it has lost its complete look.
    EXPECT_EQ(TintOf(showing->counters[0]).LocalPosition().z, 0);
    EXPECT_EQ(plain->counters.size(), 2u);
}

TEST_F(GoalBoard, WithoutAreasTheGoalsStillDecideTheLevel) {
    BuildWith(cascade, {Goal("Matches", [](ContentInfo& goal) {
                  goal.GetVariable<CollectionSizeVariable>()->count = 3;
              })});
    const auto matches = Goals<CombinationsGoal>().front();
    EXPECT_TRUE(matches->counterBodies.empty());
    Swipe({2, 0}, {2, 1});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(matches->GetCounterValue(), "1");
    EXPECT_FALSE(gameplay->IsLevelComplete());
}

struct MatchCase {
    std::string name;
    std::function<void(CollectionSizeVariable&)> design;
    int count;
    bool complete;
    std::string shown;
};

TEST_F(GoalBoard, AMatchGoalCountsTheScoredMatchesDownToNothing) {
    const std::vector<MatchCase> cases{
        {"two", [](CollectionSizeVariable& size) { size.count = 2; }, 0, true, "0"},
        // Reached before any move.
        {"none", [](CollectionSizeVariable& size) { size.count = 0; }, 0, true, "0"},
        // "All" means nothing to matches: the variable's own count of 10 stands.
        {"all", [](CollectionSizeVariable& size) { size.all = true; }, 8, false, "8"},
    };
    for (const MatchCase& test : cases) {
        if (field)
            field->Kill();
        BuildWith(cascade, {Goal("Matches", [&](ContentInfo& goal) {
                      test.design(*goal.GetVariable<CollectionSizeVariable>());
                  })});
        ASSERT_TRUE(Settle()) << test.name;
        if (!gameplay->IsLevelComplete()) {
            Swipe({2, 0}, {2, 1});
            ASSERT_TRUE(Settle()) << test.name;
        }
        const auto goal = Goals<CombinationsGoal>().front();
        EXPECT_EQ(goal->count, test.count) << test.name;
        EXPECT_EQ(goal->IsComplete(), test.complete) << test.name;
        EXPECT_EQ(goal->GetCounterValue(), test.shown) << test.name;
        EXPECT_EQ(gameplay->IsLevelComplete(), test.complete) << test.name;
    }
}

TEST_F(GoalBoard, AStarGoalCountsTheStarsAndIsReachedByTheScore) {
    const auto plain = AddArea("PlainGoals");
    BuildWith(cascade, {Goal("Stars", TwoStars)});
    const auto stars = Goals<StarGoal>().front();
    UIRefresh::Invoke();
    EXPECT_EQ(TextOf(plain->counters[0]), "2");
    EXPECT_FALSE(stars->IsComplete());
    // Until it is reached, a slot is worth the points of what lies there.
    EXPECT_EQ(stars->RateSlot(*At({0, 0})), 20);

    // 120 points pass the thresholds of 50 and 100.
    Swipe({2, 0}, {2, 1});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(score->Value(), 120);
    EXPECT_EQ(stars->stars, 2);
    EXPECT_EQ(stars->GetCounterValue(), "0");
    EXPECT_TRUE(stars->IsComplete());
    EXPECT_EQ(stars->RateSlot(*At({0, 0})), 0);
    EXPECT_TRUE(gameplay->IsLevelComplete());

    // There is no fourth star.
    stars->starCount = 4;
    EXPECT_FALSE(stars->IsComplete());
}

TEST_F(GoalBoard, AnUnmetGoalGivesTheReasonOfTheLoss) {
    AssetManager::Create("Reason");
    LimitMoves(1);
    BuildWith(cascade, {Goal("Matches",
                             [](ContentInfo& goal) {
                                 goal.GetVariable<CollectionSizeVariable>()->count = 1;
                             }),
                        ColourGoal("FruitsAtOnce", 1, 5), Goal("Stars")});
    const auto goals = Goals();
    EXPECT_EQ(goals[1]->GetFailReason(), "Fruit now");
    Swipe({2, 0}, {2, 1});
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(gameplay->IsLevelFailed()) << Report();
    // The reached goal has nothing to say, and the first one that is not reached speaks.
    EXPECT_EQ(goals[0]->GetFailReason(), "");
    EXPECT_EQ(goals[2]->GetFailReason(), "");
    EXPECT_EQ(Behaviour::GetByID<LabelFormat>("LevelFailed.Reason")->GetWord("value"), "Fruit now");
    EXPECT_THAT(goals[1]->GetLocalizationKeys(), ElementsAre());
}

TEST_F(GoalBoard, AGoalKeepsWhatItStoresThroughACopy) {
    auto colours = Clone(LevelContent::GetItem<ColorCollectionGoal>("Fruits"));
    colours->failReason.localized = true;
    colours->failReason.key = "Goals/fruit";
    const auto colourCopy = Clone(colours);
    EXPECT_EQ(colourCopy->collectingEffect, "GoalFlight");
    EXPECT_TRUE(colourCopy->failReason.localized);
    EXPECT_EQ(colourCopy->failReason.key, "Goals/fruit");
    EXPECT_THAT(colourCopy->GetLocalizationKeys(), ElementsAre("Goals/fruit"));

    auto contents = Clone(LevelContent::GetItem<ContentCollectionGoal>("Contents"));
    contents->contentID = "Crate";
    EXPECT_EQ(Clone(contents)->contentID, "Crate");

    const auto stars = Clone(LevelContent::GetItem<StarGoal>("Stars"));
    EXPECT_EQ(stars->starCount, 2);
    EXPECT_EQ(stars->iconName, "Lemon");
    EXPECT_EQ(stars->failReason.GetText(), "");

    // A match goal's count is the level's design, which a copy of the catalogue item lacks.
    auto matches = Clone(LevelContent::GetItem<CombinationsGoal>("Matches"));
    matches->count = 3;
    EXPECT_EQ(Clone(matches)->count, 12);
    EXPECT_EQ(Clone(matches)->failReason.GetText(), "More matches");
}

} // namespace
} // namespace KMatchThree::GoalTesting
