#pragma once

namespace Kovalt::inline Features {

// Lives: the life system, its module of the player data, its bar, pop-ups and pack item.
void RegisterFeatures();

} // namespace Kovalt::inline Features
