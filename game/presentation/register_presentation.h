#pragma once

namespace KMatchThree::inline Core {

// The board's scene components that bodies and screens carry.
void RegisterPresentation();

} // namespace KMatchThree::inline Core
