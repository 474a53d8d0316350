#include "game/meta/register_meta.h"

#include "base/serialization/type_name_packer.h"
#include "game/game_module.h"
#include "game/meta/launcher.h"
#include "game/meta/level_progress.h"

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

    Launcher::Register();
}

} // namespace KMatchThree::Meta
