/*
 * Checks how a score reports points and stars through the level's events. The fixture subscribes
 * before a score joins the space, so the trace also holds what the joining itself raises.
 */
#include "game/board/level_events.h"
#include "game/gameplay/score.h"
#include "tests/support/space_fixture.h"

namespace KMatchThree {
namespace {

using testing::ElementsAre;

class ScoreTest : public FrameworkTest {
protected:
    ScoreTest() {
        FrameworkModule().AddClass<SpaceTesting::Orchard, Space>("Test.Orchard");
        Launch();
        space = Space::Create<SpaceTesting::Orchard>();
        // The events become an argument of the context before a score is added, as the score
        // raises its events on this object.
        space->GetContext()->SetArgument(events);
        subscriptions.push_back(
            events->onAddScore.Subscribe([this](int points) { trace.push_back(points); }));
        subscriptions.push_back(
            events->onReachedTheStar.Subscribe([this] { trace.push_back(-1); }));
    }

    std::shared_ptr<Score> Join(LevelStars stars, int value = 0) {
        auto score = std::make_shared<Score>(stars);
        score->SetValue(value);
        space->AddItem(score);
        return score;
    }

    std::shared_ptr<LevelScriptEvents> events = std::make_shared<LevelScriptEvents>();
    std::shared_ptr<SpaceTesting::Orchard> space;
    // Points added, and -1 for every star reached.
    std::vector<int> trace;
    std::vector<Subscription> subscriptions;
};

TEST_F(ScoreTest, RaisesOneStarEventForEveryThresholdAnAdditionCrosses) {
    const auto score = Join({100, 200, 300}, 150);
    EXPECT_THAT(trace, ElementsAre(0)) << "the starting value is shown";
    EXPECT_EQ(score->StarCount(), 1);
    // 150 + 190 = 340 crosses 200 and 300 but not 100, which the starting value had passed without
    // an event. The points come before the two stars.
    score->AddScore(190);
    EXPECT_THAT(trace, ElementsAre(0, 190, -1, -1));
    EXPECT_EQ(score->Value(), 340);
    EXPECT_EQ(score->StarCount(), 3);

    // Zero and negative additions raise no event and leave the value alone.
    score->AddScore(0);
    score->AddScore(-5);
    EXPECT_EQ(trace.size(), 4);
    EXPECT_EQ(score->Value(), 340);
}

TEST_F(ScoreTest, CountsAThresholdAsReachedAtEquality) {
    const auto score = Join({0, 50, 60});
    EXPECT_EQ(score->StarCount(), 1) << "a threshold of 0 is reached from the start";
    // 0 + 50 equals the second threshold and stays below 60, hence a single -1.
    score->AddScore(50);
    EXPECT_THAT(trace, ElementsAre(0, 50, -1));
    EXPECT_TRUE(score->StarIsReached(1));
    EXPECT_TRUE(score->StarIsReached(2));
    EXPECT_FALSE(score->StarIsReached(3));
    // Stars are numbered from 1 to 3, and numbers outside that range count as not reached.
    EXPECT_FALSE(score->StarIsReached(0));
    EXPECT_FALSE(score->StarIsReached(4));
}

} // namespace
} // namespace KMatchThree
