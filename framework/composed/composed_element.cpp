/*
 * Gives page elements their layout sizes and titles, and undoes both when an element is rolled
 * out. Sizes are set on a layout component that is added on first need. Rollout restores the
 * authored values, so that settings from one use do not carry over into the next.
 */
#include "framework/composed/composed_element.h"

#include "base/utilities/scene_extensions.h"
#include "engine/scene/field_table.h"
#include "engine/text/label.h"
#include "engine/ui/layout_element.h"

namespace Kovalt::ComposedPages {

void ComposedElement::Describe(FieldTable<ComposedElement>& table) {
    table.Field("heightUnit", &ComposedElement::heightUnit);
}

LayoutElement& ComposedElement::GetLayout() const {
    return *GetOrAddComponent<LayoutElement>(this);
}

void ComposedElement::Rollout() {
    page.reset();
    // Unlike GetLayout, this adds nothing: an element without a layout component has no sizes to
    // restore.
    const Handle<LayoutElement> layout = Object().GetComponent<LayoutElement>();
    if (!layout)
        return;
    const Handle<LayoutElement> authored = Authored(*this).Object().GetComponent<LayoutElement>();
    for (const LayoutAxis axis : {WidthAxis, HeightAxis}) {
        // When the authored object has no layout component, this one was added later, and every
        // size goes back to unset.
        layout->SetMinimum(axis, authored ? authored->Minimum(axis) : LayoutElement::unset);
        layout->SetPreferred(axis, authored ? authored->Preferred(axis) : LayoutElement::unset);
        layout->SetFlexible(axis, authored ? authored->Flexible(axis) : LayoutElement::unset);
    }
}

void ComposedElement::SetPreferredHeight(float height) const {
    // Heights are given in units of the element: with a heightUnit of 30, a height of 2 becomes
    // 120 / 2 = 60.
    GetLayout().SetPreferred(HeightAxis, height * heightUnit);
}

void ComposedElementTitled::Describe(FieldTable<ComposedElementTitled>& table) {
    table.Field("title", &ComposedElementTitled::title);
}

void ComposedElementTitled::SetTitle(std::string text) {
    if (title)
        title->SetText(std::move(text));
}

void ComposedElementTitled::Rollout() {
    // An empty text clears the title, and the base class then resets the page and the layout.
    SetTitle({});
    ComposedElement::Rollout();
}

void ComposedFlexibleSpace::SetWeight(float weight) {
    // The weight is a layout value like the others, so Rollout takes it back as well.
    GetLayout().SetFlexible(HeightAxis, weight);
}

} // namespace Kovalt::ComposedPages
