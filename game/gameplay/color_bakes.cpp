/*
 * Picks the colours that a slot may take, judged by its neighbours and the step of the generation.
 * Some steps return every colour that fits, while the even and odd steps draw one and return it as
 * a list of one. A step without an answer returns no list, which differs from an empty list.
 */
#include "game/gameplay/color_bakes.h"

#include "base/utilities/random_extensions.h"

#include <algorithm>

namespace KMatchThree::inline Core {
namespace {

bool Matches(const ColorBake::Nears& nears, Side side, int color) {
    const auto found = nears.find(side);
    return found != nears.end() && found->second.IsMatchWith(color);
}

// The colours that no straight neighbour has; diagonal ones do not count.
std::vector<int> FreeOfStraightNears(const std::vector<int>& possibleColors,
                                     const ColorBake::Nears& nears) {
    // Stays empty when the straight neighbours hold all the possible colours between them. With
    // colours 0, 1 and 2, a 1 on the left and a 2 on a diagonal, the result is 0 and 2.
    std::vector<int> free;
    for (const int color : possibleColors)
        if (std::ranges::none_of(Sides::straight,
                                 [&](Side side) { return Matches(nears, side, color); }))
            free.push_back(color);
    return free;
}

// Whether the colour would sit between two neighbours of its own on a row or a column.
bool IsBetweenTwo(const ColorBake::Nears& nears, int color) {
    return std::ranges::any_of(Sides::straight, [&](Side side) {
        // The same colour on the left and on the right counts, but on the left and on top it does
        // not, since the two must face each other.
        return Matches(nears, side, color) && Matches(nears, Sides::Mirror(side), color);
    });
}

} // namespace

ColorBake::Colors MatchThreeColorBake::ColorGeneration(const std::vector<int>& possibleColors,
                                                       const Nears& nears,
                                                       GenerationType generation) {
    switch (generation) {
    case GenerationType::AllUnkonwn:
    case GenerationType::EvenFinal: return FreeOfStraightNears(possibleColors, nears);
    case GenerationType::EvenSlots:
    case GenerationType::OddSlots: {
        // With colours 1 and 2, a 1 on both left and right and a 2 both above and below, nothing
        // is allowed and the draw is made from 1 and 2 again.
        std::vector<int> allowed;
        for (const int color : possibleColors)
            if (!IsBetweenTwo(nears, color))
                allowed.push_back(color);
        // When every colour would close a line, one of them must do.
        return std::vector{GetRandom(allowed.empty() ? possibleColors : allowed, &random)};
    }
    }
    return std::nullopt;
}

ColorBake::Colors LazyColorBake::ColorGeneration(const std::vector<int>& possibleColors,
                                                 const Nears& nears, GenerationType generation) {
    switch (generation) {
    case GenerationType::AllUnkonwn: return FreeOfStraightNears(possibleColors, nears);
    case GenerationType::EvenSlots:
    case GenerationType::OddSlots: {
        // Neighbours are not looked at while there are possible colours to draw from.
        if (!possibleColors.empty())
            return std::vector{GetRandom(possibleColors, &random)};
        // Each neighbouring colour enters the draw once, however often it occurs: neighbours 3, 3,
        // 3 and 5 leave one 3 and one 5. Every entry of nears takes part, not just the straight
        // sides.
        std::vector<ItemColorInfo> distinct;
        for (const auto& [side, color] : nears)
            if (std::ranges::find(distinct, color) == distinct.end())
                distinct.push_back(color);
        const ItemColorInfo drawn = GetRandom(distinct, &random);
        // Only a known colour has an ID to hand on; a draw of another kind gives no list.
        if (drawn.type == ItemColor::Known)
            return std::vector{drawn.ID};
        return std::nullopt;
    }
    case GenerationType::EvenFinal: break;
    }
    return std::nullopt;
}

} // namespace KMatchThree::inline Core
