/*
 * Registers the layer and the order as fields, both for the bare pair and for components that hold
 * one.
 */
#include "engine/drawing/sorting.h"

#include "engine/scene/field_table.h"

namespace Kovalt::inline Engine {

void SortingLayerAndOrder::Describe(FieldTable<SortingLayerAndOrder>& table) {
    table.Field("layer", &SortingLayerAndOrder::layerID);
    table.Field("order", &SortingLayerAndOrder::order);
}

void SortedComponent::Describe(FieldTable<SortedComponent>& table) {
    // Accessors are used because the value sits inside `sorting`, where no plain pointer to a
    // member of SortedComponent reaches.
    table.Property(
        "layer", [](const SortedComponent& self) { return self.sorting.layerID; },
        [](SortedComponent& self, int layer) { self.sorting.layerID = layer; });
    table.Property(
        "order", [](const SortedComponent& self) { return self.sorting.order; },
        [](SortedComponent& self, int order) { self.sorting.order = order; });
}

} // namespace Kovalt::inline Engine
