/*
 * Keeps one global lock state, in which a full lock overrides the pass keys.
 */
#include "framework/behaviours/input_lock.h"

#include "engine/core/global.h"

#include <set>

namespace Kovalt::inline UI::InputLock {
namespace {

struct LockState {
    std::set<std::string, std::less<>> keys;
    bool full = false;
};

} // namespace

bool GetAccess(std::string_view key) {
    const LockState& state = Global<LockState>();
    // With the single key "a", "a" has access and "b" has none; with no keys, both have it.
    return !state.full && (state.keys.empty() || state.keys.contains(key));
}

void AddPassKey(std::string key) {
    Global<LockState>().keys.insert(std::move(key));
}

void LockEverything() {
    Global<LockState>() = {.full = true};
}

void Unlock() {
    Global<LockState>() = {};
}

} // namespace Kovalt::inline UI::InputLock
