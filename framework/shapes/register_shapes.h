#pragma once

namespace Kovalt::inline Shapes {

void RegisterShapes();

} // namespace Kovalt::inline Shapes
