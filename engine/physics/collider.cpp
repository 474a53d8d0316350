/*
 * Enters colliders into the physics world while they are enabled, and works out their outlines
 * from the object's scale. Pairs that ignore each other are noted on both sides, so either
 * collider can answer for the pair.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/field_table.h"

#include <glm/common.hpp>

#include <algorithm>

namespace Kovalt::inline Engine {

void Collider::Describe(FieldTable<Collider>& table) {
    table.Field("offset", &Collider::offset);
    table.Field("friction", &Collider::friction);
    table.Field("bounciness", &Collider::bounciness);
}

bool Collider::Ignores(const Collider& other) const {
    return std::ranges::find(ignored, &other, &Handle<Collider>::Get) != ignored.end();
}

void Collider::SetIgnored(Collider& other, bool ignore) {
    const auto note = [ignore](Collider& owner, Collider& partner) {
        // Clears dead handles and any earlier entry for the partner. Ignoring twice thus leaves
        // one entry, and ending it needs nothing more.
        std::erase_if(owner.ignored, [&](const Handle<Collider>& entry) {
            return !entry || entry.Get() == &partner;
        });
        if (ignore)
            owner.ignored.emplace_back(partner);
    };
    note(*this, other);
    note(other, *this);
}

void Collider::OnEnable() {
    activation = PhysicsWorld::Instance().Add(*this);
}

void Collider::OnDisable() {
    activation = 0;
    PhysicsWorld::Instance().Remove(*this);
}

void CircleCollider::Describe(FieldTable<CircleCollider>& table) {
    table.Field("radius", &CircleCollider::radius);
}

ColliderShape CircleCollider::ShapeAt(Vector2 scale) const {
    // A mirrored object has a negative scale. Radius 0.5 under (-2, 1) gives 1 and 0.5, hence a
    // circle of radius 1.
    const Vector2 radii = glm::abs(radius * scale);
    return {ColliderShape::Kind::Circle, Vector2(std::max(radii.x, radii.y))};
}

void BoxCollider::Describe(FieldTable<BoxCollider>& table) {
    table.Field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::ShapeAt(Vector2 scale) const {
    return {ColliderShape::Kind::Box, glm::abs(size * scale) / 2.f};
}

} // namespace Kovalt::inline Engine
