/*
 * Cuts neighbour links between slots where the level has walls, and draws the walls. The wall data
 * arrives through SetupVariable and is applied on joining the space and again whenever the board's
 * slots bake, since a bake restores the links. Apply cuts straight links first, then the diagonals
 * that depend on them, then refreshes falling targets and replaces the bodies. An edge shared by
 * two cells is recorded once, and GetWall maps either side of it to that record.
 */
#include "game/board/walls.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/extensions_other.h"
#include "framework/bodies/asset_manager.h"
#include "framework/contexts/live_context.h"
#include "framework/spaces/space_object.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/slot.h"
#include "game/board/slots.h"

#include <algorithm>
#include <array>

namespace KMatchThree::inline Core {
namespace {

// The corner masks at which walls turn, meet or cross; a wall's end or straight run has none.
constexpr std::array cornerMasks{15, 10, 9, 6, 5, 14, 13, 11, 7};

} // namespace

// The upper or right cell of a pair owns the edge between them. Asking (2, 3) for its right side
// and (3, 3) for its left both give (3, 3) with Horizontal; the top of (2, 3) and the bottom of
// (2, 4) both give (2, 4) with Vertical.
Walls::WallInfo Walls::WallInfo::GetWall(int2 coordinate, Side side, const Cells& active) {
    if (!Sides::IsStraight(side) || !active.contains(coordinate + side))
        return {};
    const bool across = side == Side::Top || side == Side::Bottom;
    const bool beyond = side == Side::Top || side == Side::Right;
    return {true, beyond ? coordinate + side : coordinate,
            across ? OrientationLine::Vertical : OrientationLine::Horizontal};
}

bool Walls::WallInfo::IsWall(int2 coordinate, Side side, const Cells& active,
                             const WallsVariable& walls) {
    const WallInfo wall = GetWall(coordinate, side, active);
    return wall.exist && walls.orientations.contains(wall.coord) &&
           OverlapFlag(walls.orientations.at(wall.coord), wall.orientation);
}

const Type& Walls::GetContentBaseType() const {
    return TypeOf<LevelExtension>();
}

std::vector<const Type*> Walls::GetVariblesTypes() const {
    auto types = LevelSlotExtension::GetVariblesTypes();
    types.push_back(&TypeOf<WallsVariable>());
    return types;
}

void Walls::SetupVariable(const std::shared_ptr<ISerializable>& variable) {
    LevelSlotExtension::SetupVariable(variable);
    if (auto walls = std::dynamic_pointer_cast<WallsVariable>(variable))
        info = std::move(walls);
}

void Walls::OnAddToSpace(Space& space) {
    LevelSlotExtension::OnAddToSpace(space);
    const auto home = Context();
    const auto set = home ? home->GetArgument<Slots>() : nullptr;
    slots = set;
    if (!set)
        return;
    baked = set->onBaked.Subscribe(weak_from_this(), [this] { Apply(); });
    // The board has baked before it adds its extensions.
    Apply();
}

void Walls::OnRemoveFromSpace(Space& space) {
    LevelSlotExtension::OnRemoveFromSpace(space);
    baked = {};
}

void Walls::Apply() {
    const auto set = slots.lock();
    if (!set)
        return;
    if (info) {
        // Walls are judged by coordinates, not by links, so a cut made from one side cannot hide
        // the wall from the slot on the other.
        WallInfo::Cells active;
        for (const auto& [coordinate, slot] : set->all)
            active.insert(coordinate);
        for (const auto& [coordinate, slot] : set->all)
            for (const Side side : Sides::straight)
                if (WallInfo::IsWall(coordinate, side, active, *info))
                    slot->SetNear(side, nullptr);
        // Each decision reads the links as the earlier ones left them.
        for (const auto& [coordinate, slot] : set->all)
            for (const Side side : Sides::slanted) {
                if (!active.contains(coordinate + side) || !(*slot)[side])
                    continue;
                // These are the two straight neighbours that flank the diagonal. From (0, 0)
                // towards (1, 1) they are (1, 0) and (0, 1); the diagonal stays only if both are
                // linked and also still link to each other across it. A wall between (0, 0) and
                // (1, 0) removes one of them, so the diagonal goes.
                const auto a = (*slot)[Sides::Rotate(side, 1)];
                const auto b = (*slot)[Sides::Rotate(side, -1)];
                const bool keeps = a && b && (*a)[Sides::Rotate(side, -2)] == b &&
                                   (*b)[Sides::Rotate(side, 2)] == a;
                if (!keeps)
                    slot->SetNear(side, nullptr);
            }
    }
    // During a bake the targets are computed once more afterwards, but a call from OnAddToSpace
    // has no such second pass.
    for (const auto& [coordinate, slot] : set->all)
        slot->CalculateFallingSlot();
    BuildBodies();
}

void Walls::KillBodies() {
    for (const auto& body : bodies)
        if (const Handle<SlotContentBody> own = body.ToHandle())
            own->Kill();
    bodies.clear();
}

bool Walls::EmitAt(const std::string& bodyName, Vector2 position) {
    const auto board = GetField();
    const Handle<SlotContentBody> body =
        AssetManager::Emit<SlotContentBody>(bodyName, board ? board->GetContext() : Context());
    if (!body)
        return false;
    SceneObject& object = body->Object();
    if (board && board->Root())
        object.SetParent(board->Root().Get());
    // A reused body may carry an old transform, and local values count from the parent, so all
    // three are set after parenting.
    object.SetLocalRotation({1, 0, 0, 0});
    object.SetLocalScale({1, 1, 1});
    object.SetLocalPosition({position.x, position.y, 0});
    bodies.push_back(body);
    return true;
}

void Walls::BuildBodies() {
    KillBodies();
    if (!info)
        return;
    const auto& entries = info->orientations;
    // For cell (3, 2) the body stands at (3, 2.5) offsets, the middle of the left edge. When one
    // cannot be made, the rest of that kind are not tried, but the other kinds still are.
    if (!verticalWallBodyName.empty())
        for (const auto& [cell, flags] : entries)
            if (OverlapFlag(flags, OrientationLine::Horizontal) &&
                !EmitAt(verticalWallBodyName,
                        {cell.X() * Slot::Offset, (cell.Y() + .5f) * Slot::Offset}))
                break;
    if (!horizontalWallBodyName.empty())
        for (const auto& [cell, flags] : entries)
            if (OverlapFlag(flags, OrientationLine::Vertical) &&
                !EmitAt(horizontalWallBodyName,
                        {(cell.X() + .5f) * Slot::Offset, cell.Y() * Slot::Offset}))
                break;
    if (cornerBodyName.empty())
        return;
    // Each corner is named by the cell whose lower left corner it is.
    OrderedMap<int2, int> corners;
    // Each wall marks both its ends with the direction in which it leaves them. Cell (3, 2) with
    // both flags puts Top and Right on corner (3, 2), a turn, which gets a body. Upright walls on
    // (3, 2) and (3, 3) put Bottom and Top on corner (3, 3), a straight run, which gets none.
    for (const auto& [cell, flags] : entries) {
        if (OverlapFlag(flags, OrientationLine::Horizontal)) {
            corners[cell] |= static_cast<int>(Side::Top);
            corners[cell + int2(0, 1)] |= static_cast<int>(Side::Bottom);
        }
        if (OverlapFlag(flags, OrientationLine::Vertical)) {
            corners[cell] |= static_cast<int>(Side::Right);
            corners[cell + int2(1, 0)] |= static_cast<int>(Side::Left);
        }
    }
    for (const auto& [corner, mask] : corners)
        if (std::ranges::find(cornerMasks, mask) != cornerMasks.end() &&
            !EmitAt(cornerBodyName, {corner.X() * Slot::Offset, corner.Y() * Slot::Offset}))
            break;
}

void Walls::Serialize(Writer& writer) const {
    LevelSlotExtension::Serialize(writer);
    writer.Write("verticalWallBody", verticalWallBodyName);
    writer.Write("horizontalWallBody", horizontalWallBodyName);
    writer.Write("cornerBody", cornerBodyName);
}

void Walls::Deserialize(const Reader& reader) {
    LevelSlotExtension::Deserialize(reader);
    reader.Read("verticalWallBody", verticalWallBodyName);
    reader.Read("horizontalWallBody", horizontalWallBodyName);
    reader.Read("cornerBody", cornerBodyName);
}

} // namespace KMatchThree::inline Core
