/*
 * Registers the entity base, the space, the physical items and the space's scene component with
 * the framework's code module. The item classes are added from the base down, each after the
 * parent that it names.
 */
#include "framework/spaces/register_spaces.h"

#include "engine/scene/component_class.h"
#include "framework/framework_module.h"
#include "framework/spaces/space.h"
#include "framework/spaces/space_physical_item.h"

namespace Kovalt::inline Spaces {

void RegisterSpaces() {
    CodeModule& module = FrameworkModule();
    // Its constructor is protected, so it serves only as a parent for other classes.
    module.AddClass<GameEntity, ISerializable>("Kovalt.GameEntity").Abstract();
    module.AddClass<Space, ISerializable>("Kovalt.Spaces.Space");
    module.AddClass<SpacePhysicalItemBase, GameEntity>("Kovalt.Spaces.SpacePhysicalItemBase")
        .Abstract();
    module.AddClass<SpacePhysicalItem, SpacePhysicalItemBase>("Kovalt.Spaces.SpacePhysicalItem");
    module.AddClass<SpacePhysicalItemLinked, SpacePhysicalItem>(
        "Kovalt.Spaces.SpacePhysicalItemLinked");
    // A scene component and not an entity, so it goes through the component helper.
    AddComponentClass<SpaceObject, ContextedBehaviour>(module, "Kovalt.Spaces.SpaceObject");
}

} // namespace Kovalt::inline Spaces
