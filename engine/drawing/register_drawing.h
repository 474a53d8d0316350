#pragma once

namespace Kovalt::inline Engine {

void RegisterDrawing();

} // namespace Kovalt::inline Engine
