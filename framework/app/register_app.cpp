/*
 * Adds the launch counter's data module and the AppBehaviour component to the framework's module
 * under their text names.
 */
#include "framework/app/register_app.h"

#include "engine/scene/component_class.h"
#include "framework/app/app_behaviour.h"
#include "framework/framework_module.h"

namespace Kovalt::Core {

void RegisterApp() {
    CodeModule& module = FrameworkModule();
    module.AddClass<App::Data, GameData::Module>("Kovalt.Core.App+Data");
    AddComponentClass<AppBehaviour, Component>(module, "Kovalt.Core.AppBehaviour");
}

} // namespace Kovalt::Core
