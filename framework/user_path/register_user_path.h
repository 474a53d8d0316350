#pragma once

namespace Kovalt::Core {

void RegisterUserPath();

} // namespace Kovalt::Core
