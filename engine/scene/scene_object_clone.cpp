#include "engine/scene/component_class.h"
#include "engine/scene/scene_object.h"

namespace Kovalt::inline Engine {
namespace {

// Gives `copy` blank counterparts of everything on and below `original`.
void CopyStructure(const SceneObject& original, SceneObject& copy, CloneMap& copies) {
    copy.name = original.name;
    copies[&original] = &copy;
    for (std::size_t index = 0; index < original.ComponentCount(); ++index) {
        const Component& component = original.ComponentAt(index);
        copies[&component] = &copy.Add(ComponentClass::Of(component).Create());
    }
    for (std::size_t index = 0; index < original.ChildCount(); ++index)
        CopyStructure(original.Child(index), SceneObject::Create({}, &copy), copies);
}

void CopyFields(const SceneObject& original, const CloneMap& copies) {
    const auto copyElement = [&](const SceneElement& element) {
        MembersOf(element).Copy(&element, copies.at(&element), copies);
    };
    copyElement(original);
    for (std::size_t index = 0; index < original.ComponentCount(); ++index)
        copyElement(original.ComponentAt(index));
    for (std::size_t index = 0; index < original.ChildCount(); ++index)
        CopyFields(original.Child(index), copies);
}

} // namespace

SceneObject& SceneObject::Clone(SceneObject* newParent) const {
    // The copy is inert until it is linked, so no hook sees it half made.
    const auto copy = std::make_shared<SceneObject>();
    CloneMap copies;
    CopyStructure(*this, *copy, copies);
    CopyFields(*this, copies);
    copy->Link(copy, newParent);
    return *copy;
}

} // namespace Kovalt::inline Engine
