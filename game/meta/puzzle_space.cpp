/*
 * Starts, restarts and leaves the space in which a level runs. TryToStart locks a life, and Start
 * hands the script to a new space, whose Launch waits for the level data, fills the context and
 * launches the script. The space keeps the running script as its context argument; restart and
 * next level read it from there before they destroy the space. Restart, close and next level run
 * on the global coroutine and first take a shared token, so a second request ends without effect.
 */
#include "game/meta/puzzle_space.h"

#include "base/serialization/serializator.h"
#include "engine/core/global.h"
#include "framework/behaviours/behaviour.h"
#include "framework/cameras/camera_operator.h"
#include "framework/cameras/space_camera.h"
#include "framework/composed/composed_page.h"
#include "framework/debug/debug_panel.h"
#include "framework/features/life_popups.h"
#include "framework/features/life_system.h"
#include "framework/labels/label_format.h"
#include "framework/pages/page.h"
#include "framework/routines/coroutine_extensions.h"
#include "framework/routines/global_coroutine.h"
#include "framework/routines/waits.h"
#include "framework/sound/sound_base.h"
#include "game/board/content_info.h"
#include "game/board/level_content.h"
#include "game/board/level_events.h"
#include "game/content/level_booster.h"
#include "game/meta/initial_point.h"
#include "game/meta/level_background.h"
#include "game/meta/level_button.h"
#include "game/meta/level_map.h"
#include "game/meta/level_map_space.h"
#include "game/presentation/field_rect_controller.h"
#include "game/scripts/level_script.h"
#include "game/scripts/level_script_ordered.h"
#include "game/scripts/level_script_pipeline.h"

namespace KMatchThree::Meta {
namespace {

// Restart, close and next level each destroy the level space. While one of them runs, the token
// is alive; its frame holds it, so it goes however the routine ends.
struct LeavingGuard {
    std::weak_ptr<int> running;
};

// Gives null while an earlier token is alive. The guard holds the token only weakly, so the caller
// must keep the result in a local until its routine ends; dropping it early would let a second
// routine in.
std::shared_ptr<int> TakeLeavingToken() {
    auto& guard = Global<LeavingGuard>();
    if (!guard.running.expired())
        return nullptr;
    auto token = std::make_shared<int>();
    guard.running = token;
    return token;
}

std::shared_ptr<PuzzleSpace> FindLevelSpace() {
    return Space::Find<PuzzleSpace>();
}

void ShowPage(std::string_view id) {
    if (const auto page = Page::Get(id))
        page->Show();
}

// The id is a string by value, so the frame keeps its own copy across the wait, where a view could
// dangle. When no page has the id, the routine ends at once.
Routine ShowPageAndWait(std::string id) {
    if (const auto page = Page::Get(id))
        co_yield page->ShowAndWait();
}

// The map stays in memory during a level, disabled so that it neither draws nor takes taps.
void SetMapEnabled(bool enabled) {
    if (const auto map = Space::Find<LevelMapSpace>())
        map->SetEnabled(enabled);
}

// The map is enabled even when no level space is found, so a map that was left disabled comes back
// in either case.
void DestroyLevelSpace() {
    if (const auto space = FindLevelSpace())
        space->Destroy();
    SetMapEnabled(true);
}

// False when there is no host to show it.
bool ShowPopup(std::shared_ptr<ComposedPages::Page> page) {
    const auto host = ComposedPages::ComposedPage::ByID("Popup");
    if (host)
        host->Show(std::move(page));
    return static_cast<bool>(host);
}

void ShowNoLifePopup() {
    SoundBase::PlayByID("NoLives");
    ShowPopup(std::make_shared<NoLifePopup>());
}

bool IsLifeLocked(const LifeSystem& lives) {
    return lives.Lives().lifeLock;
}

} // namespace

// Without a LifeSystem the level starts with no regard to lives. The lock comes before Start,
// because the question on leaving and BackToMap both tell by that lock whether a life is at stake.
void PuzzleSpace::TryToStart(std::shared_ptr<LevelScriptBase> script) {
    if (const auto lives = Integration::Get<LifeSystem>()) {
        if (!lives->HasLife()) {
            ShowNoLifePopup();
            return;
        }
        lives->LockLife();
    }
    Start(std::move(script));
}

void PuzzleSpace::Start(std::shared_ptr<LevelScriptBase> script) {
    KillAll<PuzzleSpace>();
    SetMapEnabled(false);
    // The handler is set before Show, so that nextScript is filled by the time the launch takes
    // it. A launch that finds it null goes back to the map.
    BlindCatchSpace<PuzzleSpace>(
        [script = std::move(script)](const std::shared_ptr<PuzzleSpace>& space) {
            space->nextScript = script;
        });
    Show<PuzzleSpace>();
}

void PuzzleSpace::Restart() {
    GlobalCoroutine::Run(Restarting());
}

void PuzzleSpace::Close() {
    GlobalCoroutine::Run(Closing());
}

void PuzzleSpace::NextLevel() {
    GlobalCoroutine::Run(NextLevelLogic());
}

// Works only while the level space exists, as the running script is read from its context. With
// order 7 running, the world is asked for order 8. A script that is not a LevelScriptOrdered has
// no successor and gives null.
std::shared_ptr<LevelScriptOrdered> PuzzleSpace::GetNextLevel() {
    const auto space = FindLevelSpace();
    const auto script = space ? std::dynamic_pointer_cast<LevelScriptOrdered>(
                                    space->GetContext()->GetArgument<LevelScriptBase>())
                              : nullptr;
    const auto world = script ? LevelWorld::Find(script->worldName) : nullptr;
    return world ? world->FindByOrder(script->order + 1) : nullptr;
}

int PuzzleSpace::HasNextLevel() {
    return GetNextLevel() ? 1 : 0;
}

Routine PuzzleSpace::LoseLifeWarrning(std::function<void(bool)> passCallback) {
    bool pass = true;
    const auto lives = Integration::Get<LifeSystem>();
    if (lives && IsLifeLocked(*lives)) {
        // The lock alone cannot tell the answer: a win or a loss behind the pop-up clears it, and
        // the player who then resumes still means to stay.
        const auto accepted = std::make_shared<bool>(false);
        const auto popup = std::make_shared<LoseLifePopup>();
        // The flag is shared and the life system is held weakly, so the handler stays valid even
        // if the pop-up outlives this routine.
        popup->accept = [accepted, weakLives = std::weak_ptr(lives)] {
            *accepted = true;
            if (const auto system = weakLives.lock())
                system->BurnLife();
        };
        // Unasked, the player stays.
        if (ShowPopup(popup))
            co_yield popup->Wait();
        pass = *accepted;
    }
    if (passCallback)
        passCallback(pass);
}

Routine PuzzleSpace::Complete() {
    // Launch waits over several steps, so it runs on its own while Complete ends at once.
    coroutine.Run(Launch());
    co_return;
}

Routine PuzzleSpace::Launch() {
    ShowPage("Loading");
    // Empties the labels, so that no value from an earlier level shows while this one loads.
    for (const auto& label : Behaviour::GetAllByID<LabelFormat>("Field.Limitation"))
        label->SetWord("value", std::string());
    while (!InitialPoint::IsLevelsLoaded())
        co_yield NextStep;
    co_yield Page::WaitAnimation();

    // The exchange leaves the field null, so each script handed over is launched once.
    const auto script = std::exchange(nextScript, nullptr);
    if (!script) {
        // BackToMap destroys this space, so it cannot run on the space's own coroutine as Launch
        // does.
        GlobalCoroutine::Run(BackToMap());
        co_return;
    }
    AddItem(GameEntity::New<FieldRectController>());
    AddItem(SpaceCamera::New<SpaceCamera>("SpaceCamera"));
    const auto cameraOperator = GameEntity::New<CameraOperator>();
    cameraOperator->allowToRotate = false;
    cameraOperator->allowToZoom = false;
    cameraOperator->allowToMove = false;
    AddItem(cameraOperator);

    if (script->IsPreview()) {
        // What the loading raises is logged where it is raised, and leaves the script a preview.
        co_yield script->LoadCompletely();
        if (script->IsPreview()) {
            GlobalCoroutine::Run(BackToMap());
            co_return;
        }
    }
    if (const auto ordered = std::dynamic_pointer_cast<LevelScriptOrdered>(script))
        ordered->OnSelect();
    // Set before OnLaunch and the script's own Launch, so that the items added there can already
    // find the script. Restarting and GetNextLevel read it back later.
    GetContext()->SetArgument<LevelScriptBase>(script);
    if (!script->background.name.empty()) {
        const auto background = GameEntity::New<LevelBackground>();
        background->info = script->background;
        AddItem(background);
    }
    OnLaunch(script);
    // OnLaunch has just filled scriptEvents. Subscribing before script->Launch means that a call
    // for attention raised during the launch is not missed.
    if (scriptEvents)
        attentionWatch = scriptEvents->onPlayerAttention.Subscribe(weak_from_this(),
                                                                   [this] { OnPlayerAttention(); });
    script->Launch(GetContext());

    // The debug entry can outlast the space, so it holds the space weakly and does nothing once it
    // is gone.
    const std::weak_ptr<Space> weakSelf = weak_from_this();
    DebugPanel::Log("Destroy Space", debugGroup, [weakSelf] {
        if (const auto space = weakSelf.lock())
            space->Destroy();
    });
}

void PuzzleSpace::OnLaunch(const std::shared_ptr<LevelScriptBase>& script) {
    const auto pipeline = GameEntity::New<LevelScriptPipeline>();
    pipeline->stars = script->stars;
    AddItem(pipeline);
    // The lookup follows the pipeline's arrival in the space. If it gives null, Launch makes no
    // subscription, and OnPlayerAttention does not run.
    scriptEvents = GetContext()->GetArgument<LevelScriptEvents>();

    // The loop walks a copy of the list, so an added item that changes the script's extensions
    // cannot break the iteration. Null entries and those without a clone are skipped.
    for (const auto& extension : std::vector(script->extensions)) {
        const auto copy = extension ? Clone(extension->Reference()) : nullptr;
        if (!copy)
            continue;
        // The design is applied before AddItem, so the clone joins the space already set up, and
        // the referenced original stays as it was.
        copy->ApplyDesign(*extension);
        AddItem(copy);
    }

    if (const auto ordered = std::dynamic_pointer_cast<LevelScriptOrdered>(script))
        if (const auto map = LevelMap::GetStorage().GetItem<LevelMap>(
                [&ordered](const LevelMap& map) { return map.worldName == ordered->worldName; }))
            map->ApplyAccent();
}

void PuzzleSpace::OnPlayerAttention() {
    // Cancelling first makes this a one-time answer: later calls for attention do not offer the
    // boosters or open the page again.
    attentionWatch.Cancel();
    coroutine.Run(Attending());
}

Routine PuzzleSpace::Attending() {
    // The boosters picked before the level join the space; the board waits for the page.
    co_yield LevelBooster::ShowLevelBoosters(std::static_pointer_cast<Space>(shared_from_this()));
    ShowPage("Field");
}

Routine PuzzleSpace::Restarting() {
    const auto token = TakeLeavingToken();
    if (!token)
        co_return;
    bool pass = false;
    // The callback writes to a local of this frame, which stays valid because the frame is
    // suspended until the question has ended.
    co_yield LoseLifeWarrning([&pass](bool value) { pass = value; });
    if (!pass)
        co_return;
    // Lives are checked after the question, because accepting it burns the locked life, which may
    // have been the last one.
    const auto lives = Integration::Get<LifeSystem>();
    if (FindLevelSpace() && lives && !lives->HasLife()) {
        // No new run could start, so the player waits for lives on the map, not on an empty
        // level screen.
        co_yield LeavingToMap();
        ShowNoLifePopup();
        co_return;
    }
    co_yield ShowPageAndWait("Field");

    const auto space = FindLevelSpace();
    if (!space)
        co_return;
    // This local keeps the script alive when the space and its context go. TryToStart then treats
    // it like a fresh level and locks a new life if there is a life system.
    const auto script = space->GetContext()->GetArgument<LevelScriptBase>();
    space->Destroy();
    if (script)
        TryToStart(script);
}

Routine PuzzleSpace::Closing() {
    const auto token = TakeLeavingToken();
    if (!token)
        co_return;
    bool pass = false;
    co_yield LoseLifeWarrning([&pass](bool value) { pass = value; });
    if (!pass)
        co_return;
    co_yield LeavingToMap();
}

Routine PuzzleSpace::LeavingToMap() {
    co_yield ShowPageAndWait("Field");
    // The loading page is fully shown before the space is destroyed, so the board disappears
    // behind it.
    co_yield ShowPageAndWait("Loading");
    DestroyLevelSpace();
    co_yield NextStep;
    ShowPage("Map");
}

Routine PuzzleSpace::NextLevelLogic() {
    const auto token = TakeLeavingToken();
    if (!token)
        co_return;
    // This has to be found now, since the space that holds the running script is destroyed below.
    const auto next = GetNextLevel();
    co_yield ShowPageAndWait("Field");
    co_yield ShowPageAndWait("Loading");
    DestroyLevelSpace();
    co_yield ShowPageAndWait("Map");
    if (!next)
        co_return;
    co_yield NextStep;

    const auto mapSpace = Space::Find<LevelMapSpace>();
    // Without a map space there is no button to press, so the level starts directly.
    if (!mapSpace) {
        TryToStart(next);
        co_return;
    }
    const auto map = mapSpace->levelMap;
    if (!map)
        co_return;
    // The map's current level may lag behind, so the next level's own button is looked up.
    if (const auto position = map->GetLevelPosition(*next)) {
        if (const auto cameraOperator = map->GetCameraOperator()) {
            // Only the height comes from the level: a position of 12.5 puts the camera at (0,
            // 12.5). Crop then works on the new position, so it has to follow the move.
            cameraOperator->SetPosition({0, *position});
            cameraOperator->Crop();
        }
        // The camera was moved from code, so the map is told the new position here, before the
        // button is looked up.
        if (const auto camera = map->GetCamera())
            map->OnMove(camera->Position());
    }
    // The level starts through its button's click. If no button holds it, the player stays on the
    // map.
    if (const auto button = mapSpace->GetContext()->Get<LevelButton>(
            [&next](const LevelButton& button) { return button.level == next; }))
        button->OnClick(0);
}

// The lock is checked first, because a level begun directly through Start may have locked no life,
// and then there is nothing to give back.
Routine PuzzleSpace::BackToMap() {
    // The player never played, so the life that the start locked goes back.
    if (const auto lives = Integration::Get<LifeSystem>(); lives && IsLifeLocked(*lives))
        lives->UnlockLife();
    DestroyLevelSpace();
    co_yield NextStep;
    ShowPage("Map");
}

} // namespace KMatchThree::Meta
