#pragma once

#include "engine/math/color.h"

namespace Kovalt {

// The colours between two ends.
struct ColorRange {
    Color start;
    Color end;

    bool operator==(const ColorRange&) const = default;
};

} // namespace Kovalt
