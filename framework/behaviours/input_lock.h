#pragma once

#include <string>
#include <string_view>

// Decides which buttons react, by their IDs. All do until there is a pass key.
namespace Kovalt::inline UI::InputLock {

bool GetAccess(std::string_view key);
void AddPassKey(std::string key);
// Forgets the pass keys. Nothing has access until Unlock.
void LockEverything();
void Unlock();

} // namespace Kovalt::inline UI::InputLock
