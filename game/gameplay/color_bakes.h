#pragma once

#include "game/board/color_bake.h"

namespace KMatchThree::inline Core {

// The swap mode's starting colours: no slot takes a colour that would make it the middle of a
// ready line of three, and the odd slots are chosen again once the even ones have their colours.
class MatchThreeColorBake final : public ColorBake {
public:
    Colors ColorGeneration(const std::vector<int>& possibleColors, const Nears& nears,
                           GenerationType generation) override;
};

// The starting colours of the tap and chain modes, which have no ready lines to avoid: only the
// colours of fixed neighbours are kept away, and then only from the even slots.
class LazyColorBake final : public ColorBake {
public:
    Colors ColorGeneration(const std::vector<int>& possibleColors, const Nears& nears,
                           GenerationType generation) override;
};

} // namespace KMatchThree::inline Core
