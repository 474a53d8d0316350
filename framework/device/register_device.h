#pragma once

namespace Kovalt {

void RegisterDevice();

} // namespace Kovalt
