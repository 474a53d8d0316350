/*
 * Keeps the elements that were added through a container, and kills them along with it. The page
 * makes each element, and Hold then moves it under the container.
 */
#include "framework/composed/composed_container.h"

#include "engine/scene/field_table.h"

namespace Kovalt::ComposedPages {

void ComposedContainer::Describe(FieldTable<ComposedContainer>& table) {
    table.Field("root", &ComposedContainer::root);
}

void ComposedContainer::OnKill() {
    // The list is emptied before the first kill, so the loop runs over a copy that nothing else
    // can change. Elements that are already gone are skipped.
    for (const Lease<ComposedElement>& element : std::exchange(elements, {}))
        if (element)
            element->Kill();
}

Page& ComposedContainer::OwnPage() const {
    if (const auto page = GetPage())
        return *page;
    throw NullReferenceError("The container is on no page");
}

void ComposedContainer::Hold(ComposedElement& element) {
    element.Object().SetParent(root ? root.Get() : &Object());
    elements.emplace_back(Handle(element));
}

} // namespace Kovalt::ComposedPages
