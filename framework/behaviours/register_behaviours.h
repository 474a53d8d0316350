#pragma once

namespace Kovalt {

void RegisterBehaviours();

} // namespace Kovalt
