/*
 * Moves a headless game from page to page by finding live buttons, tapping them and running frames
 * until the expected state holds. Spaces, pages and buttons are looked up afresh in each call, so
 * the object keeps nothing but its reference to the game. A target that is not there raises a
 * GameFault, and the waits carry a text that names what they waited for. The steps build on one
 * another: the map has to be open before SelectLevel, and the level's card before StartLevel.
 * StartLevelFile goes through the launcher's test hook instead, and meets the other way again in
 * WaitForLevelSpace.
 */
#include "tools/playtest/road.h"

#include "base/serialization/serializator.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/data_node.h"
#include "engine/drawing/camera.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "framework/behaviours/button.h"
#include "framework/composed/composed_page.h"
#include "framework/composed/control_elements.h"
#include "framework/localization/localization.h"
#include "framework/spaces/space.h"
#include "game/board/level_events.h"
#include "game/content/level_booster.h"
#include "game/meta/launcher.h"
#include "game/meta/level_button.h"
#include "game/meta/level_map_space.h"
#include "game/meta/level_progress.h"
#include "game/meta/puzzle_space.h"
#include "game/scripts/level_script_ordered.h"
#include "tools/levels/level_source.h"
#include "tools/playtest/headless_game.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace KMatchThree::Playtest {
namespace {

// Where the tool lays a level file for the game's test hook.
constexpr std::string_view fileFolder = "Playtest";
constexpr std::string_view fileID = "file";

std::shared_ptr<LevelWorld> World() {
    const auto& worlds = LevelWorld::All();
    // front() of an empty list is undefined, so a call made before the game has read its levels
    // has to end here.
    if (worlds.empty())
        throw GameFault("the game has no levels");
    return worlds.front();
}

// The labels that show on the host's page.
std::vector<Handle<Label>> HostLabels(std::string_view host) {
    const auto page = ComposedPages::ComposedPage::ByID(host);
    // A host that is missing or inactive gives an empty list and not a fault, so WaitForHost can
    // poll while the page is still on its way.
    if (!page || !page->Object().IsActiveInHierarchy())
        return {};
    return page->Object().GetComponentsInChildren<Label>();
}

// The key's text may be a part of the label, so a label that adds a number or an icon tag to it
// still counts.
bool Holds(const Label& label, std::string_view key) {
    const std::string text = Localization::Translate(std::string(key));
    return label.Text().find(text) != std::string::npos;
}

} // namespace

std::shared_ptr<LevelScriptOrdered> Road::Level(int order) {
    const auto world = World();
    const auto level = world->FindByOrder(order);
    if (!level)
        throw GameFault(fmt::format("world \"{}\" has no level {}", world->name, order));
    return level;
}

void Road::ReachLevel(int order) {
    const auto world = World();
    const auto progress = Meta::LevelProgressModule::Get();
    const auto record = progress->GetWorldPropgress(world->name, true);
    // With order 4, the levels below 4 that are not yet complete get a best score of 1, and level
    // 4 itself stays as it was. A level already complete keeps its score.
    for (const auto& level : world->levels)
        if (level->order < order && !record->Complete(level->ID))
            record->SetBestScore(level->ID, 1);
    progress->SetDirty();
}

std::shared_ptr<Space> Road::LevelSpace() {
    return Space::Find<Meta::PuzzleSpace>();
}

std::shared_ptr<Space> Road::MapSpace() {
    return Space::Find<Meta::LevelMapSpace>();
}

void Road::OpenMap() {
    Handle<Meta::LevelMapShowButton> way;
    for (const auto& button : Scene::Instance().GetComponents<Meta::LevelMapShowButton>())
        if (button->Object().IsActiveInHierarchy()) {
            // The scene may hold such buttons on hidden pages as well; the first active one is
            // taken.
            way = button;
            break;
        }
    if (!way)
        throw GameFault(
            fmt::format("page \"{}\" shows no way onto the map", HeadlessGame::CurrentPage()));
    game.Tap(way->Object());
    // The page's name alone is not enough: SelectLevel reads button positions through the map's
    // camera, so the map space also has to be enabled and no longer busy.
    game.FrameUntil(
        [] {
            const auto map = MapSpace();
            return map && map->IsEnabled() && !map->IsBusy() &&
                   HeadlessGame::CurrentPage() == "Map" && HeadlessGame::PagesAreStill();
        },
        1200, "the map");
}

void Road::SelectLevel(int order) {
    // The cast of a null pointer gives null, so the one test below covers a missing map as well as
    // a space of another type.
    const auto map = std::dynamic_pointer_cast<Meta::LevelMapSpace>(MapSpace());
    if (!map || !map->camera)
        throw GameFault("there is no map to select a level on");
    std::shared_ptr<Meta::LevelButton> button;
    // A level's order counts within its world, so the world's name is compared too.
    for (const auto& one : map->GetContext()->GetAll<Meta::LevelButton>())
        if (one->level && one->level->order == order && one->level->worldName == World()->name) {
            button = one;
            break;
        }
    if (!button)
        throw GameFault(fmt::format("the map shows no button of level {}", order));
    // The button stands in the map's space, so its click position goes through the map's camera to
    // become a point on the screen. Zero is on the screen and the width is not: on a screen 1080
    // wide, x = 1079.5 passes and x = 1080 is a fault.
    const Vector2 point = map->camera->EngineCamera()->WorldToScreen(button->ClickPosition());
    const ScreenInfo screen = Platform::Current().Screen();
    if (point.x < 0 || point.y < 0 || point.x >= static_cast<float>(screen.width) ||
        point.y >= static_cast<float>(screen.height))
        throw GameFault(fmt::format("the button of level {} lies off the screen, at ({}, {})",
                                    order, point.x, point.y));
    game.Tap(point);
    game.WaitForPage("LevelSelected");
}

std::shared_ptr<Space> Road::StartLevel() {
    TapButton("StartLevel");
    return WaitForLevelSpace();
}

std::shared_ptr<Space> Road::StartLevelFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw GameFault(fmt::format("{}: cannot be read", path));
    std::ostringstream read;
    read << file.rdbuf();
    std::string text = std::move(read).str();
    // A level's source is compiled as the build compiles it, with the game's catalogue. Its ID
    // is its file's name.
    if (path.ends_with(".yaml"))
        text = Serializator::ToTextData(
            *Levels::CompileLevel(DataNode::Parse(text, path), AssetLibrary::StemOf(path)), true);

    // The inner format puts the ID into the game's own file name pattern, which is no literal here
    // and so needs fmt::runtime. The folder and ID must match the two preferences below, and all
    // three must be set before GetTestScript, which takes no arguments.
    game.Platform().AddPackaged(
        fmt::format("{}/{}", fileFolder,
                    fmt::format(fmt::runtime(LevelScriptBase::fileNameFormat), fileID)),
        std::move(text));
    Preferences& preferences = Platform::Current().Prefs();
    preferences.SetText(std::string(Meta::Launcher::testScriptID), std::string(fileID));
    preferences.SetText(std::string(Meta::Launcher::testScriptType), std::string(fileFolder));
    const auto script = Meta::Launcher::GetTestScript();
    if (!script)
        throw GameFault("the level file holds no level");
    Meta::PuzzleSpace::TryToStart(script);
    return WaitForLevelSpace();
}

bool Road::ShowsButton(std::string_view id) {
    // These are the same two tests as in TapButton, so after a true answer a TapButton in the same
    // frame finds its button.
    return std::ranges::any_of(Behaviour::GetAllByID<Button>(id), [](const Handle<Button>& button) {
        return button->Object().IsActiveInHierarchy() && button->IsInteractable();
    });
}

void Road::TapButton(std::string_view id) {
    // Several buttons may share an ID; the first one that is active and interactable takes the
    // tap. There is no waiting here, so the page has to be up before the call.
    for (const Handle<Button>& button : Behaviour::GetAllByID<Button>(id))
        if (button->Object().IsActiveInHierarchy() && button->IsInteractable()) {
            game.Tap(button->Object());
            return;
        }
    throw GameFault(
        fmt::format("page \"{}\" shows no button \"{}\"", HeadlessGame::CurrentPage(), id));
}

std::shared_ptr<Space> Road::WaitForLevelSpace() {
    std::shared_ptr<Space> space;
    // Each poll stores the space it looked at, so the one returned is the one that passed the
    // test. A space without LevelScriptEvents in its context does not count as launched yet.
    game.FrameUntil(
        [&space] {
            space = LevelSpace();
            return space && space->GetContext()->GetArgument<LevelScriptEvents>();
        },
        1200, "the level's launch");
    return space;
}

void Road::PassBoosters(const std::function<void()>& onChoice) {
    // A level that never leaves "Loading" is for the caller's own wait to report.
    for (int frame = 0; frame < 1200; ++frame) {
        const std::string page = HeadlessGame::CurrentPage();
        // While a page is still moving, its name is not acted on. Once the pages are still, any
        // page but "Boosters" means that there is no choice to pass, and the call ends without a
        // tap.
        if (page != "Loading" && HeadlessGame::PagesAreStill()) {
            if (page != "Boosters")
                return;
            // The callback runs before the tap, while the choice is still on the screen. The
            // default is an empty function, which would throw if it were called.
            if (onChoice)
                onChoice();
            TapButton(LevelBooster::waitButtonID);
            return;
        }
        game.Frame();
    }
}

bool Road::HostShows(std::string_view host, std::string_view key) {
    return std::ranges::any_of(HostLabels(host),
                               [key](const Handle<Label>& label) { return Holds(*label, key); });
}

void Road::WaitForHost(std::string_view host, std::string_view key, int budget) {
    // The text can be found while its page is still sliding in, so stillness is asked for too; a
    // tap that follows then meets a button at rest.
    game.FrameUntil([host, key] { return HostShows(host, key) && HeadlessGame::PagesAreStill(); },
                    budget, fmt::format("\"{}\" in \"{}\"", key, host));
}

void Road::TapHostButton(std::string_view host, std::string_view key) {
    // A missing host falls through to the same fault as a missing button. Composed buttons without
    // a label or an inner button are passed over, and the first match is tapped.
    if (const auto page = ComposedPages::ComposedPage::ByID(host))
        for (const auto& button :
             page->Object().GetComponentsInChildren<ComposedPages::ComposedButton>())
            if (button->label && Holds(*button->label, key) && button->button) {
                game.Tap(button->Object());
                return;
            }
    throw GameFault(fmt::format("\"{}\" shows no button \"{}\"", host, key));
}

} // namespace KMatchThree::Playtest
