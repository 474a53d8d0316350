#pragma once

namespace Kovalt {

void RegisterLocalization();

} // namespace Kovalt
