#pragma once

namespace Kovalt::inline Store {

// The store's catalogue items, the player's inventory and keychains, and the store's lists.
void RegisterStore();

} // namespace Kovalt::inline Store
