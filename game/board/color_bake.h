#pragma once

#include "base/utilities/k_random.h"
#include "base/utilities/sides.h"
#include "engine/core/ordered_map.h"
#include "game/board/item_color.h"

#include <optional>
#include <vector>

namespace Kovalt::inline ContentManager {

class LiveContext;

} // namespace Kovalt::inline ContentManager

namespace KMatchThree::inline Core {

// Chooses the colours that a level leaves open, so that the starting board keeps the rules of its
// gameplay mode, always the same for the same seed; then turns every colour of the level's slot
// descriptions from a logical colour into a palette colour. The mode says, slot by slot, which
// colours it allows. It runs on the descriptions before the board fills its slots from them.
class ColorBake {
public:
    enum class GenerationType : int {
        // The first look at an open slot, before any open slot has its colour.
        AllUnkonwn = 0,
        // Choosing the colour of a slot whose x + y is even.
        EvenSlots = 1,
        // Choosing the colour of a slot whose x + y is odd.
        OddSlots = 2,
        // A second look at an odd slot, once the even ones have their colours.
        EvenFinal = 3,
    };

    // The colours of the neighbours that have a matchable one, by side, in the order of Sides::all.
    using Nears = OrderedMap<Side, ItemColorInfo>;
    using Colors = std::optional<std::vector<int>>;

    virtual ~ColorBake() = default;

    // Colours the slot descriptions of the context's level with the context's colour settings.
    // Without settings there is nothing to map to, and the level's colours are left as they stand.
    void Bake(const LiveContext& context);

    // For AllUnkonwn and EvenFinal, the colours of `possibleColors` that the slot allows; none or
    // an empty list lets the bake draw freely. For EvenSlots and OddSlots, which come with at least
    // one colour, a list whose first colour is the one chosen.
    virtual Colors ColorGeneration(const std::vector<int>& possibleColors, const Nears& nears,
                                   GenerationType generation) = 0;

protected:
    // Seeded from the level by Bake. The rules draw from it too, so the order of all draws is
    // part of a level's starting board.
    KRandom random{1};
};

} // namespace KMatchThree::inline Core
