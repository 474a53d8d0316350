/*
 * Adds the particle system, the trail and their shared abstract base to the engine's module as
 * component classes. The base goes in ahead of the two classes that name it.
 */
#include "engine/particles/register_particles.h"

#include "engine/engine_module.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/trail_renderer.h"
#include "engine/scene/component_class.h"

namespace Kovalt::inline Engine {

void RegisterParticles() {
    CodeModule& module = EngineModule();
    AddComponentClass<MovingRenderer, Renderer>(module, "Kovalt.Engine.MovingRenderer").Abstract();
    AddComponentClass<ParticleSystem, MovingRenderer>(module, "Kovalt.Engine.ParticleSystem");
    AddComponentClass<TrailRenderer, MovingRenderer>(module, "Kovalt.Engine.TrailRenderer");
}

} // namespace Kovalt::inline Engine
