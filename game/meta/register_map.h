#pragma once

namespace KMatchThree::Meta {

// The level map with its space, locations, buttons and decorations, and the level's background.
void RegisterMap();

} // namespace KMatchThree::Meta
