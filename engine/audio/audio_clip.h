#pragma once

#include "engine/assets/asset.h"

#include <string>

namespace Kovalt::inline Engine {

// An effect or a piece of music: one Ogg Vorbis file of the packaged folder "Sounds", still
// encoded.
struct AudioClip : Asset {
    // Its path in the package, for error messages.
    std::string file;
    std::string bytes;
};

} // namespace Kovalt::inline Engine
