#include "game/meta/register_meta.h"

#include "base/serialization/type_name_packer.h"
#include "framework/labels/reference_values.h"
#include "framework/launch/launch.h"
#include "game/game_module.h"
#include "game/meta/game_binder.h"
#include "game/meta/initial_point.h"
#include "game/meta/launcher.h"
#include "game/meta/level_progress.h"
#include "game/meta/puzzle_space.h"

namespace KMatchThree::Meta {

void RegisterMeta() {
    CodeModule& module = GameModule();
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

    Launcher::Register();
    ReferenceValues::Declare("HasNextLevel", PuzzleSpace::HasNextLevel);
    OnLaunchAttribute::AddStep(GameBinder::launchOrder, "KMatchThree.Core.GameBinder:Launch",
                               GameBinder::Launch);
    OnLaunchAttribute::AddStep(InitialPoint::launchOrder, "KMatchThree.Meta.InitialPoint:Logic",
                               InitialPoint::Logic);
}

} // namespace KMatchThree::Meta
