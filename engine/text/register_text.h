#pragma once

namespace Kovalt::inline Engine {

void RegisterText();

} // namespace Kovalt::inline Engine
