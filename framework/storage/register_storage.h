#pragma once

namespace Kovalt {

void RegisterStorage();

} // namespace Kovalt
