#pragma once

#include "engine/math/color.h"

namespace Kovalt::inline Colors {

// A component with a colour that a RepaintTargetRepaint beside it can set.
class IRepaintTargetBase {
public:
    virtual ~IRepaintTargetBase() = default;
};

// A target that takes its colour in floats.
class IRepaintTarget : public IRepaintTargetBase {
public:
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

// A target that takes its colour in bytes.
class IRepaint32Target : public IRepaintTargetBase {
public:
    virtual Color32 GetColor() const = 0;
    virtual void SetColor(Color32 color) = 0;
};

} // namespace Kovalt::inline Colors
