#pragma once

#include "base/utilities/int2.h"
#include "base/utilities/sides.h"
#include "game/board/gravitation.h"
#include "game/presentation/slot_content_body.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace KMatchThree::inline Core {

class Slots;
class WallsVariable;

// Walls on the edges between cells. Two slots with a wall between them are no neighbours, so
// nothing falls, swaps or spreads through it, and diagonal links around a walled corner are cut
// too. Every bake rebuilds the links from the coordinates, so the walls are applied after each.
class Walls final : public LevelSlotExtension {
public:
    // Where the wall of one edge would be recorded.
    struct WallInfo {
        using Cells = std::unordered_set<int2>;

        // None for a slanted side, or when no active slot lies beyond the edge.
        static WallInfo GetWall(int2 coordinate, Side side, const Cells& active);
        static bool IsWall(int2 coordinate, Side side, const Cells& active,
                           const WallsVariable& walls);

        bool exist = false;
        int2 coord;
        OrientationLine orientation = OrientationLine::Horizontal;
    };

    const Type& GetContentBaseType() const override;
    std::vector<const Type*> GetVariblesTypes() const override;
    void SetupVariable(const std::shared_ptr<ISerializable>& variable) override;

    void OnAddToSpace(Space& space) override;
    void OnRemoveFromSpace(Space& space) override;

    // Cuts the links through walls, finds the falling targets again and redraws the walls.
    void Apply();
    // A body that its context killed, and that may serve another owner by now, reads as null.
    const std::vector<Lease<SlotContentBody>>& Bodies() const { return bodies; }

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::shared_ptr<WallsVariable> info;
    // Drawn for a horizontal entry: an upright wall on the cell's left edge.
    std::string verticalWallBodyName;
    // Drawn for a vertical entry: a lying wall on the cell's bottom edge.
    std::string horizontalWallBodyName;
    std::string cornerBodyName;

private:
    void BuildBodies();
    void KillBodies();
    // False when no body of the name could be made.
    bool EmitAt(const std::string& bodyName, Vector2 position);

    std::weak_ptr<Slots> slots;
    std::vector<Lease<SlotContentBody>> bodies;
    Subscription baked;
};

} // namespace KMatchThree::inline Core
