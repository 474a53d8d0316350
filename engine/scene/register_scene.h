#pragma once

namespace Kovalt::inline Engine {

void RegisterScene();

} // namespace Kovalt::inline Engine
