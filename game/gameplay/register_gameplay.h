#pragma once

namespace KMatchThree {

// The classes of the turn loop. Called after those of the board.
void RegisterGameplay();

} // namespace KMatchThree
