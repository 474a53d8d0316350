#pragma once

namespace Kovalt::inline Utilities::Utils {

// Records the calling thread as the main one.
void SetMainThread();
// False on every thread until one has been recorded.
bool IsMainThread();

} // namespace Kovalt::inline Utilities::Utils
