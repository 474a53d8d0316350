#pragma once

namespace Kovalt::inline Advertising {

void RegisterAdverts();

} // namespace Kovalt::inline Advertising
