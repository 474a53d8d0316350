#pragma once

namespace Kovalt::inline DebugTools {

void RegisterDebug();

} // namespace Kovalt::inline DebugTools
