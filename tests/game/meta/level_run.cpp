/*
 * Sets up the game for tests that play levels from a list. The constructor writes the scene,
 * pages, integrations, levels and previews as files and data, launches the game on them and waits
 * until the levels are loaded. All content has to be in place before LaunchGame. The helpers then
 * look up a level of the list, or find the level spaces that exist and the script they run.
 */
#include "level_run.h"

#include "base/serialization/serializator.h"
#include "game/board/level_events.h"
#include "game/game_module.h"
#include "game/meta/initial_point.h"

#include <fmt/format.h>

namespace KMatchThree::Meta {
namespace {

// The buttons are 100 wide and 100 apart, so a tap at the centre of one can't hit its neighbour.
// Restart and Restart2 share one id.
constexpr auto scene = R"(
Camera: {Camera: {}}
Screen:
  Canvas:
  children:
    Copyright: {RectTransform: {}, Label: {}, LabelFormat: {id: Copyright, format: "{appname} {company} {version}"}}
    Next: {RectTransform: {size: 100, position: [-200, 0]}, ImageView: {}, Button: {id: Bind.Next}}
    Restart: {RectTransform: {size: 100, position: [-100, 0]}, ImageView: {}, Button: {id: Bind.Restart}}
    Restart2: {RectTransform: {size: 100, position: [0, 0]}, ImageView: {}, Button: {id: Bind.Restart}}
    Close: {RectTransform: {size: 100, position: [100, 0]}, ImageView: {}, Button: {id: Bind.Close}}
    Pause: {RectTransform: {size: 100, position: [200, 0]}, ImageView: {}, Button: {id: Bind.Pause}}
    Cover: {ObjectTag: {tag: Processing}, active: false}
    Last: {}
)";

// Title always comes first, and each id follows with its own comma: {"Map"} gives {items: {{type:
// Page, ID: Title, ...}, {type: Page, ID: Map, defaultMode: 2}}}. Doubled braces in the format are
// literal ones.
std::string PagesOf(const std::vector<std::string>& ids) {
    std::string items = "{type: Page, ID: Title, storageElementFlags: 2, defaultMode: 2}";
    for (const std::string& id : ids)
        items += fmt::format(", {{type: Page, ID: {}, defaultMode: 2}}", id);
    return "{items: {" + items + "}}";
}

std::shared_ptr<LevelScriptOrdered> MakeLevel(std::string world, int order, std::string id) {
    auto level = std::make_shared<LevelScriptOrdered>();
    level->worldName = std::move(world);
    level->order = order;
    level->ID = std::move(id);
    level->AddNode(std::make_shared<AttentionNode>());
    return level;
}

} // namespace

// The launch counts even if the context carries no events to raise.
void AttentionNode::OnLauch() {
    ++launches;
    if (const auto events = context->GetArgument<LevelScriptEvents>())
        events->onPlayerAttention.Raise();
}

LevelRun::LevelRun(std::string_view integrations) {
    GameModule().AddClass<AttentionNode, LevelScriptNode>("Test.AttentionNode");
    AddFile("scene/Main.yaml", scene);
    AddFile("bodies/level_run.yaml", "Glade: {LevelMapLocationBody: {bottom: -1, top: 9}}");
    AddData("Pages", PagesOf({"Loading", "Map", "Field", "LevelSelected", "Pause"}));
    // Without lives by default; the shipped game's lives are played on its own road.
    AddData("Integrations", integrations);

    LevelScriptOrderedPreviews previews;
    previews.scripts = {MakeLevel("Orchard", 1, "1"), MakeLevel("Orchard", 2, "2"),
                        MakeLevel("Grove", 1, "G1"), MakeLevel("Orchard", 3, "3"),
                        MakeLevel("Grove", 2, "G2")};
    // G2 stays in the previews but gets no file of its own, so the list names a level that can't
    // be loaded.
    for (const auto& level : previews.scripts)
        if (level->ID != "G2")
            AddFile(level->FilePath(), Serializator::ToTextData(*level));
    AddFile(std::string(LevelScriptOrdered::previewsFolder) + '/' +
                std::string(LevelScriptOrdered::previewsFile),
            Serializator::ToTextData(previews));

    // The handler writes to shownPages. pageWatch is declared after that vector and so is
    // destroyed before it.
    pageWatch =
        Page::OnShow().Subscribe([this](const Page& page) { shownPages.push_back(page.ID()); });
    LaunchGame();
    // Loading takes several frames. The limit of 60 turns a load that never ends into a failed
    // expectation instead of a hang.
    for (int frame = 0; frame < 60 && !InitialPoint::IsLevelsLoaded(); ++frame)
        RunFrames();
    EXPECT_TRUE(InitialPoint::IsLevelsLoaded());
    Settle();
    // Drops the pages shown during the launch, so a test sees just those it causes.
    shownPages.clear();
}

std::shared_ptr<LevelScriptOrdered> LevelRun::Level(std::string_view world, int order) {
    const auto found = LevelWorld::Find(world);
    return found ? found->FindByOrder(order) : nullptr;
}

std::vector<std::shared_ptr<PuzzleSpace>> LevelRun::LevelSpaces() {
    std::vector<std::shared_ptr<PuzzleSpace>> found;
    for (const auto& space : Space::All())
        if (auto level = std::dynamic_pointer_cast<PuzzleSpace>(space))
            found.push_back(std::move(level));
    return found;
}

// Needs exactly one level space: with none, or with two at once, the result is null.
std::shared_ptr<LevelScriptBase> LevelRun::Running() {
    const auto spaces = LevelSpaces();
    return spaces.size() == 1 ? spaces[0]->GetContext()->GetArgument<LevelScriptBase>() : nullptr;
}

void LevelRun::Settle(int frames) {
    RunFrames(frames);
}

} // namespace KMatchThree::Meta
