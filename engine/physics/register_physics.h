#pragma once

namespace Kovalt::inline Engine {

void RegisterPhysics();

} // namespace Kovalt::inline Engine
