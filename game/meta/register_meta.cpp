/*
 * Registers the classes around the levels with the game's code module and hooks up their start-up.
 * Each class is added with its C++ type, its parent and a full text name; small helpers build that
 * name for the map classes, while RegisterMeta spells out the others. After the classes come a
 * reference value and two launch steps.
 */
#include "game/meta/register_meta.h"

#include "base/serialization/type_name_packer.h"
#include "engine/scene/component_class.h"
#include "framework/labels/reference_values.h"
#include "framework/launch/launch.h"
#include "game/game_module.h"
#include "game/meta/game_binder.h"
#include "game/meta/initial_point.h"
#include "game/meta/launcher.h"
#include "game/meta/level_background.h"
#include "game/meta/level_button.h"
#include "game/meta/level_map.h"
#include "game/meta/level_map_location.h"
#include "game/meta/level_map_space.h"
#include "game/meta/level_progress.h"
#include "game/meta/level_season_scroll_item.h"
#include "game/meta/parallax_tween_animator.h"
#include "game/meta/puzzle_space.h"
#include "game/meta/ten_level_complete_node.h"

namespace KMatchThree::Meta {
namespace {

// "LevelMap" becomes "KMatchThree.Meta.LevelMap". The name is plain text and not derived from the
// type, so renaming a C++ class leaves its registered name unchanged.
std::string MetaName(std::string_view name) {
    return "KMatchThree.Meta." + std::string(name);
}

// For classes that go through AddComponentClass; the others use AddEntity, which calls the
// module's AddClass directly.
template <class T, class Parent>
TypeBuilder<T> AddComponent(std::string_view name) {
    return AddComponentClass<T, Parent>(GameModule(), MetaName(name));
}

template <class T, class Parent>
TypeBuilder<T> AddEntity(std::string_view name) {
    return GameModule().AddClass<T, Parent>(MetaName(name));
}

// The map with its space, locations, buttons and decorations, and the level's background.
void RegisterMap() {
    AddEntity<LevelMap, GameEntity>("LevelMap");
    AddEntity<LevelMapLocation, SpacePhysicalItem>("LevelMapLocation");
    AddEntity<LevelButton, SpacePhysicalItem>("LevelButton");
    AddEntity<LevelBackground, LevelContent>("LevelBackground");
    AddEntity<LevelMapSpace, Space>("LevelMapSpace");
    AddComponent<LevelMapLocationBody, SpaceObject>("LevelMapLocationBody");
    AddComponent<LevelMapPointsProvider, BaseBehaviour>("LevelMapPointsProvider");
    AddComponent<ParallaxTweenAnimator, BaseBehaviour>("ParallaxTweenAnimator");
    AddComponent<LevelButtonBody, SpaceObject>("LevelButtonBody");
    AddComponent<LevelMapShowButton, BaseBehaviour>("LevelMapShowButton");
    AddComponent<LevelSeasonVirtualizedScrollItem, VirtualizedScrollItemBase>(
        "LevelSeasonVirtualizedScrollItem");
}

} // namespace

void RegisterMeta() {
    CodeModule& module = GameModule();
    // A plus sign joins a nested class to its outer one. The mark gives this class the serialized
    // name "LevelProgress", which differs from its registered name.
    module
        .AddClass<LevelProgressModule::Level, ISerializable>(
            "KMatchThree.Meta.LevelProgressModule+Level")
        .Mark(SerializeAs("LevelProgress"));
    module
        .AddClass<LevelProgressModule::World, ISerializable>(
            "KMatchThree.Meta.LevelProgressModule+World")
        .Mark(SerializeShort());
    module.AddClass<LevelProgressModule, GameData::Module>("KMatchThree.Meta.LevelProgressModule")
        .Mark(SerializeShort());
    module.AddClass<PuzzleSpace, Space>("KMatchThree.Meta.PuzzleSpace");
    // This class lives in the Kovalt.Store namespace, so its name is written out instead of using
    // MetaName.
    module.AddClass<TenLevelCompleteNode, Kovalt::Core::UserPathValueProvider>(
        "Kovalt.Store.TenLevelCompleteNode");

    RegisterMap();
    Launcher::Register();
    // The function itself is handed over, not its result, because the answer changes with the
    // running level.
    ReferenceValues::Declare("HasNextLevel", PuzzleSpace::HasNextLevel);
    // Each step passes the order constant of its own class, so the sequence is stated there and
    // not by the order of these two calls.
    OnLaunchAttribute::AddStep(GameBinder::launchOrder, "KMatchThree.Core.GameBinder:Launch",
                               GameBinder::Launch);
    OnLaunchAttribute::AddStep(InitialPoint::launchOrder, "KMatchThree.Meta.InitialPoint:Logic",
                               InitialPoint::Logic);
}

} // namespace KMatchThree::Meta
