/*
 * Enters this folder's component classes in the framework's module under their text names, each
 * with its direct base and each base ahead of the classes derived from it.
 */
#include "framework/behaviours/register_behaviours.h"

#include "engine/scene/component_class.h"
#include "framework/behaviours/behaviour.h"
#include "framework/behaviours/button.h"
#include "framework/behaviours/collision_2d_event.h"
#include "framework/behaviours/object_tag.h"
#include "framework/framework_module.h"

namespace Kovalt {

void RegisterBehaviours() {
    CodeModule& module = FrameworkModule();
    AddComponentClass<BaseBehaviour, Component>(module, "Kovalt.BaseBehaviour").Abstract();
    AddComponentClass<Behaviour, BaseBehaviour>(module, "Kovalt.Behaviour").Abstract();
    AddComponentClass<UIBehaviour, Behaviour>(module, "Kovalt.UIBehaviour").Abstract();
    AddComponentClass<Button, UIBehaviour>(module, "Kovalt.Button");
    AddComponentClass<ObjectTag, BaseBehaviour>(module, "Kovalt.Utilities.ObjectTag");
    // Its base is Component itself, as the class does not derive from BaseBehaviour.
    AddComponentClass<Collision2DEvent, Component>(module, "Kovalt.Collision2DEvent");
}

} // namespace Kovalt
