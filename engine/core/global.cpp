#include "engine/core/global.h"

#include <vector>

namespace Kovalt::inline Engine {
namespace {

// Never freed, so that it can be reached while the process's static objects are destroyed.
std::vector<void (*)()>& Destroyers() {
    static auto* const destroyers = new std::vector<void (*)()>;
    return *destroyers;
}

} // namespace

std::recursive_mutex& GlobalDetail::CreationLock() {
    static std::recursive_mutex lock;
    return lock;
}

void GlobalDetail::DestroyOnReset(void (*destroy)()) {
    Destroyers().push_back(destroy);
}

void ResetGlobals() {
    const std::scoped_lock lock(GlobalDetail::CreationLock());
    // A destructor may bring an object back that is already gone; it joins the end of the list.
    while (!Destroyers().empty()) {
        const auto destroy = Destroyers().back();
        Destroyers().pop_back();
        destroy();
    }
}

} // namespace Kovalt::inline Engine
