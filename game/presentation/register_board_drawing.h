#pragma once

namespace KMatchThree::inline Core {

// The components that draw the board's slot area and frame it in the interface.
void RegisterBoardDrawing();

} // namespace KMatchThree::inline Core
