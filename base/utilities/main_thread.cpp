#include "base/utilities/main_thread.h"

#include "engine/core/global.h"

#include <atomic>
#include <thread>

namespace Kovalt::inline Utilities::Utils {
namespace {

struct MainThread {
    // The default identity is that of no thread.
    std::atomic<std::thread::id> id;
};

} // namespace

void SetMainThread() {
    Global<MainThread>().id = std::this_thread::get_id();
}

bool IsMainThread() {
    return Global<MainThread>().id.load() == std::this_thread::get_id();
}

} // namespace Kovalt::inline Utilities::Utils
