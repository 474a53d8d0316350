/*
 * Builds the map's space and opens it from a button. Showing stores the wanted map ID in a global
 * string, then asks for the space, whose Complete reads that string to choose the map. The ID
 * therefore has to be set before the space is requested. Page "Map" is shown only once the space
 * is no longer busy.
 */
#include "game/meta/level_map_space.h"

#include "base/serialization/serializator.h"
#include "engine/core/errors.h"
#include "engine/core/global.h"
#include "engine/scene/field_table.h"
#include "framework/behaviours/button.h"
#include "framework/cameras/camera_operator.h"
#include "framework/pages/page.h"
#include "framework/routines/global_coroutine.h"
#include "game/meta/level_map.h"

namespace KMatchThree::Meta {
namespace {

// A type of its own, since Global is asked by type.
struct NextMap {
    std::string ID;
};

} // namespace

std::string& LevelMapSpace::NextLevelMapID() {
    return Global<NextMap>().ID;
}

Routine LevelMapSpace::CenterSeason(float /*inertia*/) {
    centerSeasonLogic = {};
    co_return;
}

Routine LevelMapSpace::Complete() {
    camera = GameEntity::New<SpaceCamera>();
    AddItem(camera);
    co_yield NextStep;

    const Storage<LevelMap>& storage = LevelMap::GetStorage();
    // An ID that the storage does not know falls back to the storage's default item; only when
    // that is missing too does the build fail.
    auto stored = storage.GetItemByID(NextLevelMapID());
    if (!stored)
        stored = storage.GetItem();
    if (!stored)
        throw Error("There is no level map in storage " + storage.Name());
    levelMap = Clone(stored);
    AddItem(levelMap);

    const auto cameraOperator = GameEntity::New<CameraOperator>();
    cameraOperator->allowToRotate = false;
    cameraOperator->allowToZoom = false;
    cameraOperator->allowToMove = true;
    // The map makes its locations as it joins the space, so the limiter is built from it only
    // after AddItem.
    cameraOperator->SetLimiter(std::make_unique<LevelMap::CameraLimiter>(*levelMap));
    AddItem(cameraOperator);
    levelMap->ShowCurrentLevel();
}

void LevelMapShowButton::Describe(FieldTable<LevelMapShowButton>& table) {
    table.Field("levelMapID", &LevelMapShowButton::levelMapID);
}

void LevelMapShowButton::Show(std::string ID) {
    // Showing is static and owns its copy of the ID, so the routine does not need the button to
    // stay alive.
    GlobalCoroutine::Run(Showing(std::move(ID)));
}

void LevelMapShowButton::OnEnable() {
    BaseBehaviour::OnEnable();
    if (const Handle<Button> button = Object().GetComponent<Button>())
        button->SetAction([self = Handle<LevelMapShowButton>(this)] {
            // The handle is tested because the action may outlive this behaviour.
            if (self)
                self->Show();
        });
}

Routine LevelMapShowButton::Showing(std::string ID) {
    LevelMapSpace::NextLevelMapID() = std::move(ID);
    if (const auto loading = Page::Get("Loading"))
        co_yield loading->ShowAndWait();
    co_yield Space::Showing(TypeOf<LevelMapSpace>());
    // A press while the first one still builds the space finds it, and waits for it too.
    while (const auto space = Space::Find<LevelMapSpace>()) {
        if (!space->IsBusy())
            break;
        co_yield NextStep;
    }
    if (const auto map = Page::Get("Map"))
        map->Show();
}

} // namespace KMatchThree::Meta
