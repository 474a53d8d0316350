#pragma once

namespace KMatchThree::inline Core {

// The classes of the board's stored records: level contents, references and their design
// variables, slot descriptions and layers, colours and the level record.
void RegisterBoard();

} // namespace KMatchThree::inline Core
