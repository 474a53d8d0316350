#pragma once

namespace Kovalt {

void RegisterBodies();

} // namespace Kovalt
