#pragma once

#include "engine/drawing/batch_list.h"

#include <map>

namespace Kovalt::inline Engine {

// The shader programs of one OpenGL context, each compiled when it is first needed.
class ShaderSet {
public:
    // Makes the simplest program that serves `state` the current one. It reads the attributes in
    // the order of Vertex, and the two textures from the units 0 and 1.
    void Use(const DrawState& state);

private:
    // By the body of their fragment shader.
    std::map<std::string_view, unsigned> programs;
};

} // namespace Kovalt::inline Engine
