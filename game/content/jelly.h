#pragma once

#include "game/content/slot_modifier.h"

namespace KMatchThree::inline Core {

// A jelly under a cell's chip that every hit on the slot peels by one layer. It starts with one
// layer and a reward of 1 for each, and leaves its slot as soon as its last layer goes, so that
// the cell counts as clear while its "Destroying" clip still plays.
class Jelly final : public Layered<SlotModifier> {
public:
    Jelly() : Layered(1, 1, 1, 1) {}

    // Plays "LayerDown".
    void OnChangeLayer(int layer) override;

    Routine Destroying() override;
};

} // namespace KMatchThree::inline Core
