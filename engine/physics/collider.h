#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <vector>

namespace Kovalt::inline Engine {

// An outline about a collider's centre, in world units.
struct ColliderShape {
    enum class Kind { Circle, Box };

    bool operator==(const ColliderShape&) const = default;

    Kind kind = Kind::Circle;
    Vector2 halfSize;
};

// A solid outline that follows its object's place and world scale. Without an enabled RigidBody on
// the same object it is an obstacle that nothing pushes.
class Collider : public Component {
public:
    static void Describe(FieldTable<Collider>& table);

    virtual ColliderShape ShapeAt(Vector2 scale) const = 0;

    // Whether the two pass through each other. It holds for both, and lasts while they are switched
    // off and on; a clone does not inherit it.
    bool Ignores(const Collider& other) const;
    void SetIgnored(Collider& other, bool ignore);

    // Tells one time of being switched on from the next. It is 0 while the collider is off.
    std::uint64_t Activation() const { return activation; }

    Vector2 offset;
    float friction = .4f;
    // The share of its speed that a rebound keeps. The bouncier of the two colliders decides.
    float bounciness = 0;

private:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<Handle<Collider>> ignored;
    std::uint64_t activation = 0;
};

// A round collider. Under an uneven scale it takes the greater one.
class CircleCollider final : public Collider {
public:
    static void Describe(FieldTable<CircleCollider>& table);

    ColliderShape ShapeAt(Vector2 scale) const override;

    float radius = .5f;
};

// A rectangular collider.
class BoxCollider final : public Collider {
public:
    static void Describe(FieldTable<BoxCollider>& table);

    ColliderShape ShapeAt(Vector2 scale) const override;

    Vector2 size{1};
};

} // namespace Kovalt::inline Engine
