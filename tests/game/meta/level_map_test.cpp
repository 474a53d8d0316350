/*
 * Checks the scrolling level map on a world of 12 levels whose map has 11 points: where the camera
 * starts, which buttons exist, what they show and how far the view may move. Scores recorded
 * before OpenMap decide the camera's start and the look of the buttons. Buttons exist just for the
 * locations in view, so a test moves the camera operator and calls Crop before it asks for others.
 * The last test drives the limiter alone, on a map that was never opened.
 */
#include "framework/shapes/k_line_2d.h"
#include "game/meta/level_map_location.h"
#include "map_fixture.h"

namespace KMatchThree::MapTesting {
namespace {

using testing::ElementsAre;
using testing::Optional;

class LevelMapTest : public MapFixture {
protected:
    LevelMapTest() { LaunchMap(); }

    float CameraY(const LevelMapSpace& space) const { return space.camera->Position().y; }
};

struct Progress {
    std::string name;
    // The levels up to this one are done, then these have their own scores.
    int doneUpTo = 0;
    std::vector<std::pair<int, int>> scores;
    // 0 for none.
    int current = 0;
    // The expected centre of the view after cropping. Level 1 stands at 2, but a view 10 high
    // can't be centred below 5, so the first case expects 5; level 3 stands at 10 and is centred
    // exactly.
    float cameraY = 0;
};

void PrintTo(const Progress& progress, std::ostream* out) {
    *out << progress.name;
}

class StartingProgress : public LevelMapTest, public testing::WithParamInterface<Progress> {};

INSTANTIATE_TEST_SUITE_P(, StartingProgress,
                         testing::Values(Progress{"NothingPlayed", 0, {}, 1, 5},
                                         Progress{"LastPointOfALocation", 2, {}, 3, 10},
                                         Progress{"FirstPointOfTheNext", 3, {}, 4, 16},
                                         Progress{"AZeroScoreIsNotDone", 3, {{2, 0}}, 2, 6},
                                         Progress{"EverythingDone", 12, {}, 0, 5}),
                         [](const auto& info) { return info.param.name; });

TEST_P(StartingProgress, TheCameraStartsAtTheCurrentLevelAndTheButtonsShowTheProgress) {
    ScoreUpTo(GetParam().doneUpTo);
    // These come second because they override: doneUpTo 3 with {2, 0} takes the score of level 2
    // back and makes it the current one.
    for (const auto& [order, score] : GetParam().scores)
        Score(order, score);
    const auto space = OpenMap();

    EXPECT_FLOAT_EQ(CameraY(*space), GetParam().cameraY);
    EXPECT_EQ(space->camera->Position().x, 0);
    const int current = GetParam().current;
    for (const int order : ButtonOrders(*space)) {
        const auto button = ButtonOf(*space, order);
        EXPECT_EQ(IsCurrent(*button), order == current) << order;
        // With current 0 nothing is locked. Without the first condition each order would be above
        // 0 and be expected to be locked.
        EXPECT_EQ(button->locked, current != 0 && order > current) << order;
        EXPECT_EQ(ShowsPadlock(*button), button->locked) << order;
    }
}

TEST_F(LevelMapTest, DoneButtonsShowTheStarsOfTheirScoresAndTheLineJoinsTheButtonsInView) {
    Score(1, 250);
    Score(2, 120);
    Score(3, 60);
    const auto space = OpenMap();

    // The view from 11 to 21 reaches the first two locations.
    EXPECT_THAT(ButtonOrders(*space), ElementsAre(1, 2, 3, 4, 5, 6, 7));
    std::vector<int> stars;
    for (const int order : {1, 2, 3, 4})
        stars.push_back(StarsOf(*ButtonOf(*space, order)));
    EXPECT_THAT(stars, ElementsAre(3, 2, 1, 0));
    EXPECT_EQ(ButtonOf(*space, 4)->Position(), Vector2(0, 16));
    EXPECT_EQ(ButtonOf(*space, 2)->buttonBody->labels[0]->GetWord("number"), "2");

    const auto& line = *space->levelMap->Line();
    EXPECT_THAT(line.Points(),
                ElementsAre(Vector2(0, 2), Vector2(2, 6), Vector2(0, 10), Vector2(0, 16),
                            Vector2(1, 18), Vector2(-1, 20), Vector2(0, 22)));
    // Each level knows the location behind its button, and how high on it the button stands.
    EXPECT_EQ(Level(2)->background.name, "Orchard");
    EXPECT_EQ(Level(2)->background.offset, 4);
}

TEST_F(LevelMapTest, ScrollingTakesLocationsAwayWithTheirButtonsAndBringsThemBackAsTheyWere) {
    ScoreUpTo(4);
    const auto space = OpenMap();
    const auto first = ButtonOf(*space, 1);
    const auto mover = space->levelMap->GetCameraOperator();

    // Far above the map and off to the side. Crop brings it to x 0 and y 29, the map's height of
    // 34 less half the view's 10.
    mover->SetPosition({3, 100});
    mover->Crop();
    EXPECT_EQ(space->camera->Position(), Vector2(0, 29));
    // The world has a level more than the map has points.
    EXPECT_THAT(ButtonOrders(*space), ElementsAre(4, 5, 6, 7, 8, 9, 10, 11));
    EXPECT_FALSE(Exists(first));
    EXPECT_TRUE(IsCurrent(*ButtonOf(*space, 5)));
    EXPECT_TRUE(ButtonOf(*space, 8)->locked);
    EXPECT_EQ(space->levelMap->Line()->Points().size(), 8u);

    mover->SetPosition({0, -100});
    mover->Crop();
    EXPECT_EQ(space->camera->Position(), Vector2(0, 5));
    EXPECT_THAT(ButtonOrders(*space), ElementsAre(1, 2, 3));
    // This button is a new one, so its stars and open lock must come from the stored progress, not
    // from the removed button.
    EXPECT_EQ(StarsOf(*ButtonOf(*space, 1)), 2);
    EXPECT_FALSE(ButtonOf(*space, 1)->locked);
}

TEST_F(LevelMapTest, ANextLevelFindsItsButtonWhereverTheLayoutPutsIt) {
    const auto space = OpenMap();
    LevelMap& map = *space->levelMap;
    // Levels 7 and 11 have no button yet, as the first view holds 1 to 3, and still get a height.
    // Level 12 lies past the last point and gets none.
    EXPECT_THAT(map.GetLevelPosition(*Level(1)), Optional(2.f));
    EXPECT_THAT(map.GetLevelPosition(*Level(7)), Optional(22.f));
    EXPECT_THAT(map.GetLevelPosition(*Level(11)), Optional(32.f));
    EXPECT_EQ(map.GetLevelPosition(*Level(12)), std::nullopt);
}

TEST_F(LevelMapTest, ComingBackToTheMapShowsTheProgressMadeMeanwhile) {
    ScoreUpTo(4);
    const auto space = OpenMap();
    // The score arrives while the space is disabled, so enabling it again has to update buttons
    // that already exist.
    space->SetEnabled(false);
    Score(5, 120);
    space->SetEnabled(true);

    EXPECT_FALSE(ButtonOf(*space, 5)->locked);
    EXPECT_FALSE(IsCurrent(*ButtonOf(*space, 5)));
    EXPECT_EQ(StarsOf(*ButtonOf(*space, 5)), 2);
    EXPECT_TRUE(IsCurrent(*ButtonOf(*space, 6)));
    EXPECT_FALSE(ButtonOf(*space, 6)->locked);
}

TEST_F(LevelMapTest, TheViewKeepsTheWidthOfALocationWhateverTheScreen) {
    const auto space = OpenMap();
    EXPECT_THAT(ButtonOrders(*space), ElementsAre(1, 2, 3));
    platform->Resize(500, 1000);
    Settle(2);

    // Both sizes are half extents: on a screen twice as high as wide, a half width of 5 gives a
    // half height of 10.
    EXPECT_FLOAT_EQ(space->camera->ViewSizeHorizontal(), LevelMapLocationBody::Width / 2);
    EXPECT_FLOAT_EQ(space->camera->ViewSizeVertical(), 10);
    // The higher view stands on the map's lower edge and reaches the next location.
    EXPECT_EQ(space->camera->Position(), Vector2(0, 10));
    EXPECT_THAT(ButtonOrders(*space), ElementsAre(1, 2, 3, 4, 5, 6, 7));
}

TEST_F(LevelMapTest, AButtonBodyThatIsMissingStopsTheFillingOfItsLocation) {
    const auto space = OpenMap("Broken");
    EXPECT_THAT(ButtonOrders(*space), ElementsAre());
    EXPECT_FALSE(TakeErrors().empty());
}

struct Crop {
    float height;
    float viewHeight;
    Vector2 position;
    // Empty if the position was fine already.
    std::optional<Vector2> cropped;
};

TEST_F(LevelMapTest, TheLimiterKeepsTheViewOnTheMapAndCentresAMapLowerThanTheView) {
    LevelMap map;
    LevelMap::CameraLimiter limiter(map);
    // A map 34 high under a view 10 high allows centres from 5 to 29, both included. If both are
    // 10 high, only 5 is left. A map 6 high under a view 20 high is centred at 3.
    for (const Crop& crop : {
             Crop{34, 10, {0, 12}, std::nullopt},
             Crop{34, 10, {0, 5}, std::nullopt},
             Crop{34, 10, {0, 4}, Vector2(0, 5)},
             Crop{34, 10, {2, 30}, Vector2(0, 29)},
             Crop{34, 10, {-1, 12}, Vector2(0, 12)},
             Crop{10, 10, {0, 7}, Vector2(0, 5)},
             Crop{6, 20, {0, -4}, Vector2(0, 3)},
         }) {
        // The edges span no width, so an x of 2 or -1 comes back as 0.
        limiter.edges = {0, 0, 0, crop.height};
        EXPECT_EQ(limiter.CropPosition(crop.position, {10, crop.viewHeight}, 2), crop.cropped)
            << crop.height << " high, at " << crop.position.y;
    }
}

} // namespace
} // namespace KMatchThree::MapTesting
