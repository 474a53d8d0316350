#pragma once

#include "engine/physics/collision.h"

#include <map>

namespace Kovalt::inline Engine {

// Compares the touches of a step with those of the step before, and tells the listeners.
//
// The solver's own begins and ends will not do: it forgets a contact whenever a shape is resized,
// which happens to a shard in every frame.
class CollisionReporter {
public:
    // Only the first touch of a pair in a step counts.
    void Note(const Collision& collision);
    // Closes the step. The ends are reported first.
    void Report();
    bool HasTouches() const { return !previous.empty(); }

private:
    // By the activations of the own and the other collider, which fixes the order of reports.
    using Touches = std::map<std::pair<std::uint64_t, std::uint64_t>, Collision>;

    Touches previous;
    Touches current;
};

} // namespace Kovalt::inline Engine
