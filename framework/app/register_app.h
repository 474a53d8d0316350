#pragma once

namespace Kovalt::Core {

void RegisterApp();

} // namespace Kovalt::Core
