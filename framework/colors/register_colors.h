#pragma once

namespace Kovalt::inline Colors {

void RegisterColors();

} // namespace Kovalt::inline Colors
