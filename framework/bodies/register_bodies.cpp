/*
 * Registers ContextedBehaviour with the framework module as an abstract component class on top of
 * BaseBehaviour, under the full name given here.
 */
#include "framework/bodies/register_bodies.h"

#include "engine/scene/component_class.h"
#include "framework/bodies/contexted_behaviour.h"
#include "framework/framework_module.h"

namespace Kovalt {

void RegisterBodies() {
    AddComponentClass<ContextedBehaviour, BaseBehaviour>(FrameworkModule(),
                                                         "Kovalt.ContentManager.ContextedBehaviour")
        .Abstract();
}

} // namespace Kovalt
