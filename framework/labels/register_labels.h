#pragma once

namespace Kovalt {

void RegisterLabels();

} // namespace Kovalt
