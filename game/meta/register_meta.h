#pragma once

namespace KMatchThree::Meta {

// The classes, launch steps and reference values of the game around the levels: its start-up, the
// map, the level run and the saved progress. Called after those of the level scripts.
void RegisterMeta();

} // namespace KMatchThree::Meta
