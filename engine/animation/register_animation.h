#pragma once

namespace Kovalt::inline Engine {

void RegisterAnimation();

} // namespace Kovalt::inline Engine
