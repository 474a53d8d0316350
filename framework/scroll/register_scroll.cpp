/*
 * Registers the component classes of the scrolling lists with the framework's module, each with
 * its base class and its full name.
 */
#include "framework/scroll/register_scroll.h"

#include "engine/scene/component_class.h"
#include "framework/framework_module.h"
#include "framework/scroll/virtualized_scroll.h"
#include "framework/scroll/virtualized_scroll_legacy.h"

namespace Kovalt {

void RegisterScroll() {
    CodeModule& module = FrameworkModule();
    // The item body derives from ContextedBehaviour, while the list derives from Behaviour
    // directly, hence the different second argument.
    AddComponentClass<VirtualizedScrollItemBody, ContextedBehaviour>(
        module, "Kovalt.UI.VirtualizedScrollItemBody");
    AddComponentClass<VirtualizedScroll, Behaviour>(module, "Kovalt.UI.VirtualizedScroll");
    AddComponentClass<VirtualizedScrollItemBase, Behaviour>(module,
                                                            "Kovalt.UI.VirtualizedScrollItemBase");
    AddComponentClass<VirtualizedScrollLegacy, Behaviour>(module,
                                                          "Kovalt.UI.VirtualizedScrollLegacy");
}

} // namespace Kovalt
