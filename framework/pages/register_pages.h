#pragma once

namespace Kovalt::inline UI {

void RegisterPages();

} // namespace Kovalt::inline UI
