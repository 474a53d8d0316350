#pragma once

#include "framework/composed/page.h"

namespace Kovalt::ComposedPages {

// An element that holds others, such as a row or a scrolling list.
class ComposedContainer final : public ComposedElement {
public:
    static void Describe(FieldTable<ComposedContainer>& table);

    // As Page::AddElement. Raises NullReferenceError when it is on no page.
    template <std::derived_from<ComposedElement> M>
    Lease<M> AddElement(std::string_view name = {}) {
        const Lease<M> element = OwnPage().AddElement<M>(name);
        if (element)
            Hold(*element);
        return element;
    }

    void SetHeight(float height) { SetPreferredHeight(height); }

    // The parent of its elements: when empty, its own object.
    Handle<SceneObject> root;

private:
    void OnKill() override;

    Page& OwnPage() const;
    void Hold(ComposedElement& element);

    std::vector<Lease<ComposedElement>> elements;
};

} // namespace Kovalt::ComposedPages
