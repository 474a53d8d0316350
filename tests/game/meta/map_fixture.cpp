/*
 * Puts a small map of test levels into the game and drives it. The constructor registers bodies
 * and data, LaunchMap starts the game and fills `world` with levels, and OpenMap shows a map for
 * the other helpers to tap and read. Score, ScoreUpTo and Level go through `world`, so they need
 * LaunchMap first, while the static helpers work only on the space or button passed in.
 */
#include "map_fixture.h"

#include "engine/drawing/camera.h"
#include "framework/animation/content_animator.h"
#include "game/game_module.h"
#include "game/meta/initial_point.h"

#include <fmt/core.h>

namespace KMatchThree::MapTesting {
namespace {

// The map data below picks these bodies by their top-level names. A location's height is top minus
// bottom: Orchard has 12 - (-2) = 14, so its first point, at y 0, lands on 2 of the map, and
// Meadow, stacked at 14, puts its first point on 14 + 2 = 16.
constexpr auto bodies = R"(
SpaceCamera: {SpaceObject: {}, Camera: {halfHeight: 5}}
Meadow:
  LevelMapLocationBody:
    {pointsProvider: Path, top: 10, visibilityOffsetTop: 1, visibilityOffsetBottom: 1}
  children:
    Path: {LevelMapPointsProvider: {points: [[0, 2], [1, 4], [-1, 6], [0, 8]]}}
Orchard:
  LevelMapLocationBody: {pointsProvider: Path, top: 12, bottom: -2}
  children:
    Path: {LevelMapPointsProvider: {points: [[0, 0], [2, 4], [0, 8]]}}
Jar:
  LevelButtonBody: {stars: [Star1, Star2, Star3]}
  ContentAnimator:
    clips:
      Current: {wrap: loop, tracks: {.: {scale: {0: 1, 0.5: 1.2, 1: 1}}, Padlock: {active: false}}}
      Unlock: {tracks: {Padlock: {active: {0: true, 1: false}}}}
  children:
    Number: {WorldLabel: {}, LabelFormat: {format: "{number}"}}
    Padlock: {}
    Star1: {}
    Star2: {}
    Star3: {}
Pond:
  LevelMapLocationBody: {top: 4}
  children:
    Reed: {ParallaxTweenAnimator: {position: true, topPosition: [0, 2]}}
Trail: {KLine2D: {}}
)";

// Meadow stands twice in Fruits, which gives 3 + 4 + 4 = 11 places.
constexpr auto maps = R"({items: {
    {type: KMatchThree.Meta.LevelMap, ID: Fruits, worldName: Fruits, levelButton: Jar,
     levelLine: Trail, locations: {Orchard, Meadow, Meadow}, fieldColor: "255.128.0.255"},
    {type: KMatchThree.Meta.LevelMap, ID: Tiny, worldName: Berries, levelButton: Jar,
     locations: {Meadow}},
    {type: KMatchThree.Meta.LevelMap, ID: Broken, worldName: Fruits, levelButton: Nope,
     locations: {Meadow}},
}})";

constexpr auto pages = R"({items: {
    {type: Page, ID: Title, storageElementFlags: 2},
    {type: Page, ID: Loading}, {type: Page, ID: Map}, {type: Page, ID: LevelSelected},
}})";

} // namespace

MapFixture::MapFixture(int width, int height)
    : FrameworkTest({.width = width, .height = height, .isMobile = true}) {
    RegisterGame();
    AddFile("bodies/map.yaml", bodies);
    AddData("LevelMaps", maps);
    AddData("Pages", pages);
}

void MapFixture::LaunchMap(std::string scene) {
    Launch(std::move(scene));
    // The launch's own level list, which has none of these levels, comes in the background.
    for (int frame = 0; frame < 60 && !InitialPoint::IsLevelsLoaded(); ++frame)
        RunFrames();
    // A failed ASSERT leaves only this function: the caller runs on, with `world` still null.
    ASSERT_TRUE(InitialPoint::IsLevelsLoaded());
    world = std::make_shared<LevelWorld>(std::string(worldName));
    for (int order = 1; order <= levelCount; ++order) {
        const auto level = std::make_shared<LevelScriptOrdered>();
        level->order = order;
        level->ID = fmt::format("f{}", order);
        level->worldName = worldName;
        world->levels.push_back(level);
    }
    LevelWorld::All().push_back(world);
    Settle();
}

std::shared_ptr<LevelMapSpace> MapFixture::OpenMap(std::string id) {
    LevelMapShowButton::Show(std::move(id));
    Settle();
    return Space::Find<LevelMapSpace>();
}

void MapFixture::Score(int order, int score) {
    LevelProgressModule::Get()
        ->GetWorldPropgress(worldName, true)
        ->SetBestScore(Level(order)->ID, score);
}

void MapFixture::ScoreUpTo(int lastOrder, int score) {
    for (int order = 1; order <= lastOrder; ++order)
        Score(order, score);
}

// Orders count from 1 and indices from 0, so order 12 is levels[11]. Nothing checks the range:
// keep to 1 to levelCount.
std::shared_ptr<LevelScriptOrdered> MapFixture::Level(int order) const {
    return world->levels[static_cast<std::size_t>(order - 1)];
}

std::vector<int> MapFixture::ButtonOrders(const Space& space) {
    std::vector<int> orders;
    for (const auto& button : space.GetContext()->GetAll<LevelButton>())
        orders.push_back(button->level->order);
    return orders;
}

std::shared_ptr<LevelButton> MapFixture::ButtonOf(const Space& space, int order) {
    return space.GetContext()->Get<LevelButton>(
        [order](const LevelButton& button) { return button.level->order == order; });
}

int MapFixture::StarsOf(const LevelButton& button) {
    return static_cast<int>(std::ranges::count_if(
        button.buttonBody->stars, [](const auto& star) { return star->IsActiveSelf(); }));
}

// Depends on the frame, as both clips of Jar drive this flag: Current turns the padlock off, and
// Unlock takes it from on at 0 to off at 1.
bool MapFixture::ShowsPadlock(const LevelButton& button) {
    return button.buttonBody->Object().Find("Padlock")->IsActiveSelf();
}

bool MapFixture::IsCurrent(const LevelButton& button) {
    return button.animator->IsPlaying(LevelButton::currentClip);
}

void MapFixture::Tap(const LevelMapSpace& space, Vector2 world) {
    // Worked out once, so that press and release hit the same pixel even if the camera moves in
    // the two frames between. The parameter `world` hides the member of that name.
    const Vector2 screen = space.camera->EngineCamera()->WorldToScreen(world);
    platform->TouchDown(screen);
    RunFrames(2);
    platform->TouchUp(screen);
    Settle();
}

} // namespace KMatchThree::MapTesting
