#pragma once

#include "framework/spaces/body.h"
#include "framework/spaces/game_entity.h"
#include "framework/spaces/space_object.h"

namespace Kovalt::inline Engine {

class Collider;
class RigidBody;

} // namespace Kovalt::inline Engine

namespace Kovalt::inline Spaces {

// Marks a physical item that is told when it enters and leaves the view of a visibility camera.
class IVisibilitySpecified {
public:
    virtual ~IVisibilitySpecified() = default;
};

// An entity that has a body while it is in a space. The entity is the authority, and the body
// follows it. With an empty body name, or one that no template has, it lives without one.
class SpacePhysicalItemBase : public GameEntity, public IBody {
public:
    template <std::derived_from<SpacePhysicalItemBase> M>
    static std::shared_ptr<M> New(std::string bodyName) {
        auto item = New<M>();
        item->SetBodyName(std::move(bodyName));
        return item;
    }
    using GameEntity::New;

    const Type& BodyType() const override;
    const std::string& BodyName() const override { return bodyName; }
    void SetBodyName(std::string name) override { bodyName = std::move(name); }

    // Empty once the body is destroyed or back in the pool. Keep a copy of the lease, never a
    // plain handle, which would go on to reach the body under its next owner.
    const Lease<SpaceObject>& Body() const { return body; }
    // The body, if it is an M.
    template <std::derived_from<SpaceObject> M>
    Lease<M> BodyAs() const {
        return body.ToHandle().As<M>();
    }
    // Does nothing to the body that it replaces.
    void SetBody(const Handle<SpaceObject>& value);
    // A new body below the space's root, placed and linked to this item but not yet set as its own.
    virtual Handle<SpaceObject> EmitBody();
    // Puts the body, if there is one, where the item is.
    void ApplyTransform();
    virtual void ApplyTransform(SceneObject& object);
    // Those on the root of the body.
    Handle<Collider> Collider2D() const;
    Handle<RigidBody> Rigidbody2D() const;

    // The scale of the body, which follows at once.
    float Size() const { return size; }
    virtual void SetSize(float value);

    bool IsVisible() const { return isVisible; }
    virtual float GetVisibleSize() const { return size; }
    virtual void OnVisible() { isVisible = true; }
    virtual void OnInvisible() { isVisible = false; }

    void OnAddToSpace(Space& space) override;
    void OnRemoveFromSpace(Space& space) override;
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // Its handlers are called for the next body only.
    Event<SpaceObject&> onSetBody;

protected:
    SpacePhysicalItemBase() = default;

    // Comes also when the item got no body.
    virtual void OnSetBody() {}
    void OnEnable() override;
    void OnDisable() override;
    void OnKill() override;

private:
    std::string bodyName;
    Lease<SpaceObject> body;
    float size = 1;
    bool isVisible = true;
};

} // namespace Kovalt::inline Spaces
