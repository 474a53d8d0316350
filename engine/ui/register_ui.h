#pragma once

namespace Kovalt::inline Engine {

void RegisterUI();

} // namespace Kovalt::inline Engine
