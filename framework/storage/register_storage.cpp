#include "framework/storage/register_storage.h"

#include "framework/framework_module.h"
#include "framework/storage/engine_packers.h"
#include "framework/storage/game_data.h"
#include "framework/storage/game_parameters.h"
#include "framework/storage/game_settings.h"

namespace Kovalt {

void RegisterStorage() {
    CodeModule& module = FrameworkModule();
    module.AddClass<Vector2Packer, IValuePacker>("Kovalt.Serialization.Vector2Packer");
    module.AddClass<Vector3Packer, IValuePacker>("Kovalt.Serialization.Vector3Packer");
    module.AddClass<QuaternionPacker, IValuePacker>("Kovalt.Serialization.QuaternionPacker");
    module.AddClass<EngineColorPacker, IValuePacker>("Kovalt.Serialization.EngineColorPacker");
    module.AddClass<ColorRangePacker, IValuePacker>("Kovalt.Serialization.ColorRangePacker");
    module.AddClass<GradientPacker, IValuePacker>("Kovalt.Serialization.GradientPacker");

    module.AddClass<GameParameters::Module, ISerializable>("Kovalt.GameParameters+Module");
    module.AddClass<GameParametersGeneral, GameParameters::Module>("Kovalt.GameParametersGeneral");
    module.AddClass<GameData::Module, ISerializable>("Kovalt.GameData+Module");
    module.AddClass<SettingsModule, ISerializable>("Kovalt.SettingsModule");
}

} // namespace Kovalt
