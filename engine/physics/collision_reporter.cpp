/*
 * Turns the touches noted during a step into begin, stay and end calls on the listeners. Note
 * fills `current` while the solver runs; Report compares it with `previous`, then makes it the new
 * `previous`. Touches are keyed by activation, so a collider switched off and on counts as a new
 * one.
 */
#include "engine/physics/collision_reporter.h"

#include "engine/core/console.h"
#include "engine/scene/scene_object.h"

namespace Kovalt::inline Engine {
namespace {

using Hook = void (CollisionListener::*)(const Collision&);

void Tell(Hook hook, const Collision& collision, std::uint64_t activation) {
    // Any listener may switch the collider off, or hand its object to a new user.
    const auto isCurrent = [&] {
        return collision.own && collision.own->Activation() == activation;
    };
    if (!isCurrent())
        return;
    // Checked again before each listener, since the one before may have disabled the collider or
    // the next listener.
    for (const auto& listener : collision.own->Object().GetComponents<CollisionListener>())
        if (isCurrent() && listener.As<Component>()->IsActiveAndEnabled())
            Console::Guard([&] { (*listener.*hook)(collision); });
}

} // namespace

void CollisionReporter::Note(const Collision& collision) {
    const std::uint64_t own = collision.own->Activation();
    const std::uint64_t other = collision.other->Activation();
    // Both sides get an entry, the second with its vectors reversed. Activations 3 and 7 give the
    // keys (3, 7) and (7, 3), and the first number is the one that hears the report.
    current.try_emplace({own, other}, collision);
    current.try_emplace({other, own}, Collision{.own = collision.other,
                                                .other = collision.own,
                                                .point = collision.point,
                                                .normal = -collision.normal,
                                                .relativeVelocity = -collision.relativeVelocity});
}

void CollisionReporter::Report() {
    for (const auto& [pair, collision] : previous)
        if (!current.contains(pair))
            Tell(&CollisionListener::OnCollisionEnd, collision, pair.first);
    for (const auto& [pair, collision] : current)
        Tell(previous.contains(pair) ? &CollisionListener::OnCollisionStay
                                     : &CollisionListener::OnCollisionBegin,
             collision, pair.first);
    previous = std::exchange(current, {});
}

} // namespace Kovalt::inline Engine
