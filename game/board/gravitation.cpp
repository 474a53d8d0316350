/*
 * Writes the falling sides of each slot from the level's per-cell directions, then draws arrows
 * for the sides other than down. SetupVariable has to supply the directions before OnAddToSpace,
 * which applies them to the slots once. Later bakes reach only FollowSlots, which has BuildBodies
 * redraw the arrows when the active cells differ from those last shown. The slots are held weakly,
 * so once they are gone FollowSlots does nothing.
 */
#include "game/board/gravitation.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/extensions_other.h"
#include "engine/math/quaternion.h"
#include "framework/bodies/asset_manager.h"
#include "framework/contexts/live_context.h"
#include "framework/spaces/space_object.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/slot.h"
#include "game/board/slots.h"

namespace KMatchThree::inline Core {

void Gravitation::OnAddToSpace(Space& space) {
    LevelSlotExtension::OnAddToSpace(space);
    const auto home = Context();
    const auto set = home ? home->GetArgument<Slots>() : nullptr;
    slots = set;
    if (!set)
        return;
    for (const auto& [coordinate, slot] : set->all) {
        // Cleared before the test below, so a cell without directions ends with no falling side
        // and is not calculated.
        slot->falling.clear();
        if (!info || !info->directions.contains(coordinate))
            continue;
        const Side flags = info->directions.at(coordinate);
        // The bare index only creates the entry for a side; CalculateFallingSlot runs once all of
        // them are there.
        for (const Side side : Sides::straight)
            if (OverlapFlag(flags, side))
                slot->falling[side];
        slot->CalculateFallingSlot();
    }
    if (arrowBodyName.empty())
        return;
    baked = set->onBaked.Subscribe(weak_from_this(), [this] { FollowSlots(); });
    // The subscription reports only later bakes, so the first arrows are drawn here.
    FollowSlots();
}

void Gravitation::OnRemoveFromSpace(Space& space) {
    LevelSlotExtension::OnRemoveFromSpace(space);
    baked = {};
}

void Gravitation::FollowSlots() {
    const auto set = slots.lock();
    if (!set)
        return;
    // The lists are compared in order, cell by cell. While there are no bodies, the build is tried
    // again even for an unchanged list.
    std::vector<int2> active;
    for (const auto& [coordinate, slot] : set->all)
        active.push_back(coordinate);
    // Most bakes are those of gravity, which keep the slots as they are.
    if (active == shown && !bodies.empty())
        return;
    shown = std::move(active);
    BuildBodies(*set);
}

void Gravitation::KillBodies() {
    for (const auto& body : bodies)
        if (const Handle<SlotContentBody> own = body.ToHandle())
            own->Kill();
    bodies.clear();
}

void Gravitation::BuildBodies(const Slots& set) {
    // The old arrows go first, so a rebuild never doubles them and missing directions leave none.
    KillBodies();
    if (!info)
        return;
    const auto board = GetField();
    for (const auto& [coordinate, slot] : set.all) {
        if (!info->directions.contains(coordinate))
            continue;
        const Side flags = info->directions.at(coordinate);
        // An arrow for each way but down, which is what the player expects.
        for (const Side side : Sides::straight) {
            // Flags of Bottom and Left give a single arrow, for Left.
            if (side == Side::Bottom || !OverlapFlag(flags, side))
                continue;
            const Handle<SlotContentBody> body = AssetManager::Emit<SlotContentBody>(
                arrowBodyName, board ? board->GetContext() : Context());
            // One failed emit ends the whole build; the arrows already made stay.
            if (!body)
                return;
            SceneObject& object = body->Object();
            if (board && board->Root())
                object.SetParent(board->Root().Get());
            // The local values follow SetParent because they are relative to the parent.
            object.SetLocalRotation(
                RotationZ(static_cast<float>(Sides::ToAngle(side) - Sides::ToAngle(Side::Bottom))));
            object.SetLocalScale({1, 1, 1});
            const Vector2 at = slot->Position();
            object.SetLocalPosition({at.x, at.y, 0});
            bodies.push_back(body);
        }
    }
}

std::vector<const Type*> Gravitation::GetVariblesTypes() const {
    auto types = LevelSlotExtension::GetVariblesTypes();
    types.push_back(&TypeOf<EachSlotGravitationVariable>());
    return types;
}

void Gravitation::SetupVariable(const std::shared_ptr<ISerializable>& variable) {
    LevelSlotExtension::SetupVariable(variable);
    // A variable of another type casts to null and leaves info as it was.
    if (auto directions = std::dynamic_pointer_cast<EachSlotGravitationVariable>(variable))
        info = std::move(directions);
}

void Gravitation::Serialize(Writer& writer) const {
    LevelSlotExtension::Serialize(writer);
    writer.Write("arrowBody", arrowBodyName);
}

void Gravitation::Deserialize(const Reader& reader) {
    LevelSlotExtension::Deserialize(reader);
    reader.Read("arrowBody", arrowBodyName);
}

} // namespace KMatchThree::inline Core
