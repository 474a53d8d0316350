#pragma once

namespace KMatchThree {

// The interface behaviours of the level's screen.
void RegisterUI();

} // namespace KMatchThree
