#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/ui/layout.h"

namespace Kovalt::inline Engine {

// Tells layouts what room its object wants, in place of what its content would ask for. A negative
// size is not set.
class LayoutElement final : public Component {
public:
    static constexpr float unset = -1;

    static void Describe(FieldTable<LayoutElement>& table);

    float Minimum(LayoutAxis axis) const { return minimum[axis]; }
    void SetMinimum(LayoutAxis axis, float size) { Set(minimum[axis], size); }
    float Preferred(LayoutAxis axis) const { return preferred[axis]; }
    void SetPreferred(LayoutAxis axis, float size) { Set(preferred[axis], size); }
    float Flexible(LayoutAxis axis) const { return flexible[axis]; }
    void SetFlexible(LayoutAxis axis, float weight) { Set(flexible[axis], weight); }
    // The parent's layout neither places the object nor leaves room for it.
    bool IsIgnored() const { return isIgnored; }
    void SetIgnored(bool value);

    // Lays the sizes that are set over `size`.
    void Override(std::optional<LayoutSize>& size, LayoutAxis axis) const;

private:
    void OnEnable() override { Layout::MarkDirty(Object()); }
    void OnDisable() override { Layout::MarkDirty(Object()); }

    void Set(float& field, float value);

    Vector2 minimum{unset};
    Vector2 preferred{unset};
    Vector2 flexible{unset};
    bool isIgnored = false;
};

} // namespace Kovalt::inline Engine
