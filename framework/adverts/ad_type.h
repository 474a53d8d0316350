#pragma once

#include "engine/core/flags.h"

#include <string_view>

namespace Kovalt::inline Advertising {

// An interstitial advert interrupts the player, who asks for a rewarded one and is paid for it.
enum class AdType { Interstitial = 1, Rewarded = 2 };
void EnableFlags(AdType);

// Of one kind, not of a mask.
constexpr std::string_view NameOf(AdType type) {
    return type == AdType::Rewarded ? "Rewarded" : "Interstitial";
}

} // namespace Kovalt::inline Advertising
