#pragma once

namespace KMatchThree {

// The classes of the level scripts. Called after those of the turn loop.
void RegisterScripts();

} // namespace KMatchThree
