#pragma once

#include "base/utilities/int2.h"
#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "engine/math/rect.h"
#include "framework/bodies/contexted_behaviour.h"
#include "game/board/level_content.h"

#include <memory>
#include <vector>

namespace KMatchThree::inline Core {

class Slot;
class SlotsBody;

// All slots of one board by coordinate, with those that a level script has hidden kept apart. It
// links every active slot to its neighbours and computes where chips fall ("baking"), computes the
// board's rectangle, and keeps the slots that the player has selected.
class Slots final : public LevelContent {
public:
    using Map = OrderedMap<int2, std::shared_ptr<Slot>>;

    const Type& GetContentBaseType() const override;

    // Neighbours, then onBaked, then falling targets, then the rectangle.
    void Bake();
    void FirstBake();
    // Covers whole cells of the active slots; 5 by 5 cells from the origin without any.
    void CalculateRect();

    // Marks the slot and its current content as selected, once.
    void Select(const std::shared_ptr<Slot>& slot);
    void Unselect(const std::shared_ptr<Slot>& slot);
    // Nothing for an index outside the selection.
    void Unselect(int index);
    void ClearSelection();

    // The body is a slots body, which the board's slot area is drawn with.
    const Type& BodyType() const override;
    // Plays the hide of the slots body, if there is one, then is killed.
    Routine HidingAndKill() override;
    // The slots body, while the emitted body is one.
    const Lease<SlotsBody>& GetSlotsBody() const { return slotsBody; }

    Map all;
    Map hidden;
    // The board's rectangle in board units.
    Rect edge;
    // After the neighbour links are made and before the falling targets are computed.
    Event<> onBaked;
    std::vector<std::shared_ptr<Slot>> selection;

protected:
    // Shows the slots body again.
    void OnEnable() override;

private:
    void ShowBody();

    Lease<SlotsBody> slotsBody;
};

} // namespace KMatchThree::inline Core
