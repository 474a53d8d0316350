#include "framework/behaviours/button.h"
#include "framework/pages/page.h"
#include "game/meta/puzzle_space.h"
#include "map_fixture.h"

namespace KMatchThree::MapTesting {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class NextLevelTest : public MapFixture {
protected:
    NextLevelTest() {
        LaunchMap("StartLevel: {Button: {id: StartLevel}}");
        map = OpenMap();
        watch = Page::OnShow().Subscribe([this](const Page& page) { shown.push_back(page.ID()); });
    }

    // The level that "StartLevel" starts now.
    std::shared_ptr<LevelScriptBase> Selected() {
        Behaviour::GetByID<Button>("StartLevel")->onClick.Raise();
        Settle();
        const auto level = Space::Find<PuzzleSpace>();
        return level ? level->GetContext()->GetArgument<LevelScriptBase>() : nullptr;
    }

    std::shared_ptr<LevelMapSpace> map;
    std::vector<std::string> shown;
    Subscription watch;
};

TEST_F(NextLevelTest, DuringALevelTheMapIsOffAndNextSelectsTheNextLevelWhereverItsButtonIs) {
    // The map was opened on level 1; levels 1 to 7 have been won since.
    ScoreUpTo(7);
    PuzzleSpace::Start(Level(7));
    Settle();
    EXPECT_FALSE(map->IsEnabled());
    shown.clear();
    Tap(*map, {0, 2});
    EXPECT_THAT(shown, IsEmpty()) << "A tap on the map under the level";

    // Level 8 stands on the location after level 7's.
    PuzzleSpace::NextLevel();
    Settle();
    EXPECT_TRUE(map->IsEnabled());
    EXPECT_THAT(Space::Find<PuzzleSpace>(), testing::IsNull());
    // Without a page "Field", "Loading" stays up during the level.
    EXPECT_THAT(shown, ElementsAre("Map", "LevelSelected"));
    EXPECT_TRUE(IsCurrent(*ButtonOf(*map, 8)));
    EXPECT_EQ(Selected(), Level(8));
}

TEST_F(NextLevelTest, ALevelWithoutAPlaceOnTheMapIsNotSelected) {
    // The world has one level more than the map has places.
    ScoreUpTo(11);
    PuzzleSpace::Start(Level(11));
    Settle();
    shown.clear();
    PuzzleSpace::NextLevel();
    Settle();
    EXPECT_THAT(shown, ElementsAre("Map"));
    EXPECT_TRUE(map->IsEnabled());
}

} // namespace
} // namespace KMatchThree::MapTesting
