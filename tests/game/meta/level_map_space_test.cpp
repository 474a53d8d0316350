/*
 * Opens the level map in several ways and checks which map comes up, in what order the pages show
 * and which colours apply. The first request builds the map's space behind the loading page; later
 * ones return to that space whatever ID they name. The list of worlds is tested apart from it,
 * with one row for each stored map, titled by its world and tinted by the map's accent.
 */
#include "engine/drawing/sprite_renderer.h"
#include "engine/text/text_model.h"
#include "framework/behaviours/button.h"
#include "framework/colors/ui_color_scheme.h"
#include "framework/localization/localization.h"
#include "framework/pages/page.h"
#include "game/meta/level_season_scroll_item.h"
#include "map_fixture.h"

namespace KMatchThree::MapTesting {
namespace {

using testing::ElementsAre;

class MapSpaceTest : public MapFixture {
protected:
    MapSpaceTest() {
        LaunchMap("Open: {Button: , LevelMapShowButton: {levelMapID: Tiny}}");
        watch = Page::OnShow().Subscribe([this](const Page& page) {
            const auto space = Space::Find<LevelMapSpace>();
            // Marks a Map page that shows while its space is absent or still busy. The plain "Map"
            // expected below thus proves that the page waits for the map.
            const bool early = page.ID() == "Map" && (!space || space->IsBusy());
            shown.push_back(page.ID() + (early ? " before its map" : ""));
        });
    }

    std::vector<std::string> shown;
    Subscription watch;
};

TEST_F(MapSpaceTest, AMapButtonOpensItsMapBehindTheLoadingPageAndThenTheSameMapEverAfter) {
    // The second press comes while the first still builds the space, and waits for it.
    ComponentAt<Button>("Open").onClick.Raise();
    ComponentAt<Button>("Open").onClick.Raise();
    Settle();
    // Two presses lead to one Loading page and one Map page, so the second does not build another
    // space.
    EXPECT_THAT(shown, ElementsAre("Loading", "Map"));
    const auto space = Space::Find<LevelMapSpace>();
    ASSERT_TRUE(space);
    const auto map = space->levelMap;
    EXPECT_EQ(map->ID(), "Tiny");
    EXPECT_EQ(LevelMap::GetStorage().GetItemByID("Tiny")->GetSpace(), nullptr)
        << "The stored map stays as it was";

    Page::Get("Title")->Show();
    // Leaves the map as a player would, with another page shown and the space switched off but
    // still alive.
    space->SetEnabled(false);
    shown.clear();
    LevelMapShowButton::Show("Fruits");
    Settle();
    EXPECT_THAT(shown, ElementsAre("Loading", "Map"));
    EXPECT_EQ(Space::Find<LevelMapSpace>(), space);
    // Fruits was asked for, yet the open space keeps Tiny: the ID counts when a space is built,
    // not when one is found.
    EXPECT_EQ(space->levelMap, map);
    EXPECT_TRUE(space->IsEnabled());
}

TEST_F(MapSpaceTest, AnUnknownMapIDOpensTheFirstStoredMapWithItsAccent) {
    const auto space = OpenMap("Nowhere");
    // No stored map has the ID "Nowhere", so the first in storage is taken.
    ASSERT_EQ(space->levelMap->ID(), "Fruits");
    space->levelMap->ApplyAccent();
    EXPECT_EQ(UIColorScheme::Current().GetColor("Main.Field"), Color(1, 128 / 255.f, 0, 1));
}

class WorldListTest : public MapFixture {
protected:
    // List starts inactive so that a test can set the texts before any row is made. Row is the
    // template that the scroll copies, and its flag's colour tag is not global, so each copy can
    // take the colours of its own map.
    WorldListTest() {
        LaunchMap(R"(
List:
  active: false
  VirtualizedScrollLegacy: {item: Row}
  children:
    Row:
      active: false
      LevelSeasonVirtualizedScrollItem: {title: Title}
      children:
        Title: {WorldLabel: {}}
        Flag: {SpriteRenderer: {}, SpriteColorRepaint: {},
               ColorSchemeRepaintTag: {key: Main.Field, global: false}}
)");
    }
};

TEST_F(WorldListTest, NamesEachStoredMapsWorldInTheMapsAccent) {
    Localization::SetContent(LanguageContent::Load(
        "{content: {Worlds/Fruits/title: Obstgarten, Worlds/Berries/title: Beerenhecke}}",
        Language::German, false));
    // The titles are in place by now, and switching the list on makes the rows that read them.
    ObjectAt("List").SetActive(true);
    RunFrames();

    std::vector<std::string> titles;
    for (const auto& row :
         ObjectAt("List").GetComponentsInChildren<LevelSeasonVirtualizedScrollItem>())
        titles.push_back(row->title->Text());
    // Rows stand for maps, not worlds, so a world shared by the first and third map is named
    // twice.
    EXPECT_THAT(titles, ElementsAre("Obstgarten", "Beerenhecke", "Obstgarten"));
    // Child 0 is the inactive template, so the rows begin at 1. The first map's accent colours its
    // own flag and leaves that of the second row white.
    EXPECT_EQ(ObjectAt("List").Child(1).Find("Flag")->GetComponent<SpriteRenderer>()->color,
              Color(1, 128 / 255.f, 0, 1));
    EXPECT_EQ(ObjectAt("List").Child(2).Find("Flag")->GetComponent<SpriteRenderer>()->color,
              Color::white);
}

} // namespace
} // namespace KMatchThree::MapTesting
