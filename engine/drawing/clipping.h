#pragma once

#include "engine/drawing/mesh.h"

namespace Kovalt::inline Engine {

// Adds to `mesh` the part of a triangle that lies inside `area`.
void AppendClipped(Mesh& mesh, const Vertex& a, const Vertex& b, const Vertex& c, const Rect& area);

} // namespace Kovalt::inline Engine
