#pragma once

#include "framework/spaces/space_physical_item_base.h"

namespace Kovalt::inline Spaces {

// An item with a place in the plane. In every pass the space's linker job moves it by its velocity
// and copies its position and direction to the body, as local to whatever is the body's parent.
class SpacePhysicalItem : public SpacePhysicalItemBase {
public:
    Vector2 Position() const { return position; }
    // Ignores a move of less than 0.00001 units.
    virtual void SetPosition(Vector2 value);
    // Units a second of space time.
    Vector2 Velocity() const { return velocity; }
    virtual void SetVelocity(Vector2 value) { velocity = value; }
    // Degrees, counter-clockwise. The linker brings those of an item with a body into [0, 360).
    float Direction() const { return direction; }
    virtual void SetDirection(float value) { direction = value; }

    using SpacePhysicalItemBase::ApplyTransform;
    void ApplyTransform(SceneObject& object) override;
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    Event<SpacePhysicalItem&> onChangePosition;

private:
    Vector2 position;
    Vector2 velocity;
    float direction = 0;
};

// An item that goes wherever another one does, for as long as that one lives.
class SpacePhysicalItemLinked : public SpacePhysicalItem, public ISelfUpdate {
public:
    void Link(const std::shared_ptr<SpacePhysicalItem>& item) { link = item; }
    void UpdateFrame(Updater& updater) override;

private:
    std::weak_ptr<SpacePhysicalItem> link;
};

} // namespace Kovalt::inline Spaces
