#include "framework/spaces/space_physical_item.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/vector_extensions.h"

namespace Kovalt::inline Spaces {

void SpacePhysicalItem::SetPosition(Vector2 value) {
    const Vector2 move = value - position;
    if (move.x * move.x + move.y * move.y < 1e-5f * 1e-5f)
        return;
    position = value;
    onChangePosition.Raise(*this);
}

void SpacePhysicalItem::ApplyTransform(SceneObject& object) {
    SpacePhysicalItemBase::ApplyTransform(object);
    object.SetPosition({position, 0});
    object.SetAngle(direction);
}

void SpacePhysicalItem::Serialize(Writer& writer) const {
    SpacePhysicalItemBase::Serialize(writer);
    if (!IsEmpty(position))
        writer.Write("position", position);
    if (direction != 0)
        writer.Write("direction", direction);
}

void SpacePhysicalItem::Deserialize(const Reader& reader) {
    SpacePhysicalItemBase::Deserialize(reader);
    reader.Read("position", position);
    reader.Read("direction", direction);
}

void SpacePhysicalItemLinked::UpdateFrame(Updater& updater) {
    const auto leader = link.lock();
    if (!Exists(leader))
        return;
    leader->SureToUpdate(updater);
    SetPosition(leader->Position());
    SetVelocity(leader->Velocity());
}

} // namespace Kovalt::inline Spaces
