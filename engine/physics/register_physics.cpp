/*
 * Adds the physics components to the engine's module, each under its name and with its base class;
 * Collider is marked abstract, and the circle and the box name it as their base.
 */
#include "engine/physics/register_physics.h"

#include "engine/engine_module.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/component_class.h"

namespace Kovalt::inline Engine {

void RegisterPhysics() {
    CodeModule& module = EngineModule();
    AddComponentClass<RigidBody, Component>(module, "Kovalt.Engine.RigidBody");
    AddComponentClass<Collider, Component>(module, "Kovalt.Engine.Collider").Abstract();
    AddComponentClass<CircleCollider, Collider>(module, "Kovalt.Engine.CircleCollider");
    AddComponentClass<BoxCollider, Collider>(module, "Kovalt.Engine.BoxCollider");
}

} // namespace Kovalt::inline Engine
