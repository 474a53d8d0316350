/*
 * Names the engine's module in the class registry and runs the registration of each of its parts.
 */
#include "engine/engine_module.h"

#include "engine/animation/register_animation.h"
#include "engine/audio/register_audio.h"
#include "engine/drawing/register_drawing.h"
#include "engine/particles/register_particles.h"
#include "engine/physics/register_physics.h"
#include "engine/scene/register_scene.h"
#include "engine/text/register_text.h"
#include "engine/ui/register_ui.h"

namespace Kovalt::inline Engine {

CodeModule& EngineModule() {
    // The registry is asked on each call, so the name and order are set here alone.
    return ClassRegistry::Instance().Module({.name = "Engine", .order = 100});
}

void RegisterEngine() {
    RegisterScene();
    RegisterDrawing();
    RegisterParticles();
    RegisterUI();
    RegisterAnimation();
    RegisterAudio();
    RegisterPhysics();
    RegisterText();
}

} // namespace Kovalt::inline Engine
