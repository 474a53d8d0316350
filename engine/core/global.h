#pragma once

#include <atomic>
#include <mutex>

namespace Kovalt::inline Engine {

// Destroys every process-wide object, the newest first. Each is made anew on its next use.
void ResetGlobals();

namespace GlobalDetail {

template <class T>
inline std::atomic<T*> instance = nullptr;

std::recursive_mutex& CreationLock();
void DestroyOnReset(void (*destroy)());

} // namespace GlobalDetail

// The one process-wide T, made on first use. All state that outlives a call is kept this way and
// never in a static variable, so that ResetGlobals lets a test start the game anew.
template <class T>
T& Global() {
    using namespace GlobalDetail;
    if (T* existing = instance<T>.load(std::memory_order_acquire))
        return *existing;

    const std::scoped_lock lock(CreationLock());
    if (!instance<T>) {
        instance<T> = new T();
        // The slot is cleared last: what a destructor sets off may still ask for the object.
        DestroyOnReset([] {
            delete instance<T>.load();
            instance<T> = nullptr;
        });
    }
    return *instance<T>;
}

} // namespace Kovalt::inline Engine
