#pragma once

namespace KMatchThree::inline Core {

// The board's scene components that bodies and screens carry, and the controller of its UI area.
void RegisterPresentation();

} // namespace KMatchThree::inline Core
