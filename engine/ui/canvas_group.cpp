/*
 * Lists a group's fields for the field table, and looks for groups that forbid interaction on the
 * way up from an object.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/enabled_components.h"
#include "engine/scene/field_table.h"

namespace Kovalt::inline Engine {

void CanvasGroup::Describe(FieldTable<CanvasGroup>& table) {
    table.Field("alpha", &CanvasGroup::alpha);
    table.Field("interactable", &CanvasGroup::interactable);
    table.Field("blocksPointers", &CanvasGroup::blocksPointers);
}

bool CanvasGroup::IsInteractable(const SceneObject& object) {
    // One refusal is enough, so an inner group cannot allow again what an outer one forbids.
    for (const SceneObject* inside = &object; inside; inside = inside->Parent())
        if (const CanvasGroup* const group = FindEnabled<CanvasGroup>(*inside);
            group && !group->interactable)
            return false;
    return true;
}

} // namespace Kovalt::inline Engine
