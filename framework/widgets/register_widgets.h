#pragma once

namespace Kovalt::inline Widgets {

void RegisterWidgets();

} // namespace Kovalt::inline Widgets
