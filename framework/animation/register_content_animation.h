#pragma once

namespace Kovalt {

void RegisterContentAnimation();

} // namespace Kovalt
