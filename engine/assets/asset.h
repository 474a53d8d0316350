#pragma once

#include <string>

namespace Kovalt::inline Engine {

// Something made from the packaged data and shared, unchanged, by all who use it.
struct Asset {
    virtual ~Asset() = default;

    // Called by the library once it has set `name`.
    virtual void OnNamed() {}

    // Its key in the asset library; empty for one that was written in place or made by code.
    std::string name;
};

} // namespace Kovalt::inline Engine
