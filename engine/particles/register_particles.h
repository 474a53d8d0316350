#pragma once

namespace Kovalt::inline Engine {

void RegisterParticles();

} // namespace Kovalt::inline Engine
