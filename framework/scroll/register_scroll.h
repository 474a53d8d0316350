#pragma once

namespace Kovalt {

void RegisterScroll();

} // namespace Kovalt
