/*
 * Registers the user path classes with the framework's module, each under a fixed text name and
 * with its base classes as further template arguments.
 */
#include "framework/user_path/register_user_path.h"

#include "framework/framework_module.h"
#include "framework/user_path/advert_nodes.h"
#include "framework/user_path/app_event.h"
#include "framework/user_path/save_state_node.h"
#include "framework/user_path/wait_nodes.h"

namespace Kovalt::Core {

void RegisterUserPath() {
    // A reference, so the classes go into the module that FrameworkModule returns and not into a
    // copy.
    CodeModule& module = FrameworkModule();
    module.AddClass<UserPath, NodeSystem, ISerializableID>("Kovalt.Core.UserPath");
    module.AddClass<UserPathData, GameData::Module>("Kovalt.Core.UserPathData");

    // Bases stand before the classes that name them: the state, then source and filter, then the
    // concrete nodes.
    module.AddClass<UserPathState, Node>("Kovalt.Core.UserPathState");
    module.AddClass<UserPathSource, UserPathState>("Kovalt.Core.UserPathSource");
    module.AddClass<UserPathFilter, UserPathState>("Kovalt.Core.UserPathFilter");
    module.AddClass<UserPathValueProvider, UserPathSource>("Kovalt.Core.UserPathValueProvider");
    module.AddClass<SaveStateNode, UserPathFilter>("Kovalt.Core.SaveStateNode");

    // The nested class is written with a plus sign, so the text differs from the C++ name.
    module.AddClass<UserPath::AppEvent, UserPathSource>("Kovalt.Core.UserPath+AppEvent");
    module.AddClass<WaitNode, UserPathFilter>("Kovalt.Core.WaitNode");
    // This name begins with "Kovalt.UI", unlike its neighbours.
    module.AddClass<WaitPageNode, UserPathFilter>("Kovalt.UI.WaitPageNode");
    module.AddClass<AdShowNode, UserPathFilter>("Kovalt.Core.AdShowNode");
    module.AddClass<AdPreloadNode, UserPathFilter>("Kovalt.Core.AdPreloadNode");
}

} // namespace Kovalt::Core
