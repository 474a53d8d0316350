#pragma once

namespace KMatchThree::inline Core {

// The chips, the blocks and the chip physics, after the board's own classes.
void RegisterContent();

} // namespace KMatchThree::inline Core
