#include "framework/spaces/space_physical_item_base.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/bodies/asset_manager.h"
#include "framework/spaces/space.h"

namespace Kovalt::inline Spaces {

const Type& SpacePhysicalItemBase::BodyType() const {
    return TypeOf<SpaceObject>();
}

void SpacePhysicalItemBase::SetBody(const Handle<SpaceObject>& value) {
    body = value;
    if (body) {
        onSetBody.Raise(*body);
        onSetBody.Clear();
    }
    OnSetBody();
    if (!body)
        return;
    for (const auto& handler :
         body->Object().GetComponentsInChildren<IOnSetBodyHandler>(Inactive::Include))
        handler->OnSetBody(*this);
}

Handle<SpaceObject> SpacePhysicalItemBase::EmitBody() {
    SceneObject& root = *RequireSpace()->Root();
    Handle<SpaceObject> emitted = AssetManager::Emit<SpaceObject>(BodyName(), Context());
    if (!emitted)
        return nullptr;
    emitted->Object().SetParent(&root, Keep::World);
    ApplyTransform(emitted->Object());
    emitted->SetItem(SharedFrom(this));
    return emitted;
}

void SpacePhysicalItemBase::ApplyTransform() {
    if (body)
        ApplyTransform(body->Object());
}

void SpacePhysicalItemBase::ApplyTransform(SceneObject& object) {
    object.SetLocalScale(Vector3(size));
}

Handle<Collider> SpacePhysicalItemBase::Collider2D() const {
    return body ? body->GetCollider() : nullptr;
}

Handle<RigidBody> SpacePhysicalItemBase::Rigidbody2D() const {
    return body ? body->GetRigidBody() : nullptr;
}

void SpacePhysicalItemBase::SetSize(float value) {
    size = value;
    if (body)
        body->Object().SetLocalScale(Vector3(size));
}

void SpacePhysicalItemBase::OnAddToSpace(Space& space) {
    GameEntity::OnAddToSpace(space);
    if (!BodyName().empty())
        SetBody(EmitBody());
    if (IsAlive())
        space.Subscribe(shared_from_this());
}

void SpacePhysicalItemBase::OnRemoveFromSpace(Space& space) {
    Console::Guard([this] { onRemoveFromSpace.Raise(); });
    GameEntity::OnRemoveFromSpace(space);
    if (body)
        body->Kill();
}

void SpacePhysicalItemBase::OnEnable() {
    GameEntity::OnEnable();
    if (body)
        body->Object().SetActive(true);
    if (!dynamic_cast<IVisibilitySpecified*>(this))
        return;
    if (isVisible)
        OnVisible();
    else
        OnInvisible();
}

void SpacePhysicalItemBase::OnDisable() {
    GameEntity::OnDisable();
    if (body)
        body->Object().SetActive(false);
}

void SpacePhysicalItemBase::OnKill() {
    if (body)
        body->Destroying();
    body = nullptr;
    onSetBody.Clear();
}

void SpacePhysicalItemBase::Serialize(Writer& writer) const {
    GameEntity::Serialize(writer);
    if (!BodyName().empty())
        writer.Write("body", BodyName());
    if (size != 1)
        writer.Write("size", size);
}

void SpacePhysicalItemBase::Deserialize(const Reader& reader) {
    GameEntity::Deserialize(reader);
    SetBodyName(reader.Read<std::string>("body"));
    float stored = 0;
    SetSize(reader.Read("size", stored) ? stored : 1);
}

} // namespace Kovalt::inline Spaces
