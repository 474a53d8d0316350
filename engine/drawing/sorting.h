#pragma once

#include "engine/scene/component.h"

#include <compare>

namespace Kovalt::inline Engine {

// A place in the order of drawing: a higher layer is in front, and within a layer a higher order.
// Among equals a lower z is in front, and then what comes later in the hierarchy.
struct SortingLayerAndOrder {
    // Authored as {layer, order}.
    static void Describe(FieldTable<SortingLayerAndOrder>& table);

    int layerID = 0;
    int order = 0;

    auto operator<=>(const SortingLayerAndOrder&) const = default;
};

// A component that has a place in the order of drawing.
class SortedComponent : public Component {
public:
    static void Describe(FieldTable<SortedComponent>& table);

    SortingLayerAndOrder sorting;
};

// Makes everything on and below its object sort among itself, and as one thing among the rest. It
// also keeps the masks inside it from reaching out.
class SortingGroup final : public SortedComponent {};

} // namespace Kovalt::inline Engine
