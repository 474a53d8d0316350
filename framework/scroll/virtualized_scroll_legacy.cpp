/*
 * Fills a list with clones of one template row. Enabling it asks the template for its entries, and
 * the template answers through SetList, which calls Clear and then Add for each entry.
 */
#include "framework/scroll/virtualized_scroll_legacy.h"

#include "engine/scene/field_table.h"

namespace Kovalt::inline UI {

void VirtualizedScrollLegacy::Describe(FieldTable<VirtualizedScrollLegacy>& table) {
    table.Field("item", &VirtualizedScrollLegacy::itemTemplate);
}

void VirtualizedScrollLegacy::OnEnable() {
    // A template that holds its own list would be cloned without end.
    if (itemTemplate && !Object().IsWithin(itemTemplate->Object()))
        itemTemplate->Supply(*this);
}

SceneObject& VirtualizedScrollLegacy::Add(const SceneObject& source) {
    SceneObject& row = source.Clone(&Object());
    rows.emplace_back(row);
    row.SetActive(true);
    return row;
}

void VirtualizedScrollLegacy::Clear() {
    // The exchange empties the member before the first row is destroyed, so nothing reached from
    // the loop can alter the list being walked.
    for (const Handle<SceneObject>& row : std::exchange(rows, {})) {
        if (!row)
            continue;
        row->SetActive(false);
        row->Destroy();
    }
}

} // namespace Kovalt::inline UI
