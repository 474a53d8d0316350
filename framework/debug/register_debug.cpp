#include "framework/debug/register_debug.h"

#include "engine/app/application.h"
#include "engine/scene/component_class.h"
#include "framework/debug/debug_row.h"
#include "framework/debug/debug_screen.h"
#include "framework/framework_module.h"

namespace Kovalt::inline DebugTools {

void RegisterDebug() {
    CodeModule& module = FrameworkModule();
    AddComponentClass<DebugRow, Component>(module, "Kovalt.DebugTools.DebugRow");
    AddComponentClass<DebugScreen, Component>(module, "Kovalt.DebugTools.DebugScreen");
    // Not a launch step: the screen is needed most when the launch has failed.
    Application::Instance().onBeforeScene.Subscribe(DebugScreen::WatchKey).Detach();
}

} // namespace Kovalt::inline DebugTools
