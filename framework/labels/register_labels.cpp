/*
 * Adds three component classes to the framework module, each under a name and with its base class;
 * the text provider goes in ahead of LabelFormat, which names it as its base.
 */
#include "framework/labels/register_labels.h"

#include "engine/scene/component_class.h"
#include "framework/framework_module.h"
#include "framework/labels/label_format.h"
#include "framework/labels/rect_transform_lerp.h"

namespace Kovalt {

void RegisterLabels() {
    CodeModule& module = FrameworkModule();
    AddComponentClass<LabelTextProviderBehaviour, Behaviour>(module,
                                                             "Kovalt.LabelTextProviderBehaviour");
    AddComponentClass<LabelFormat, LabelTextProviderBehaviour>(module, "Kovalt.UI.LabelFormat");
    AddComponentClass<RectTransformLerp, UIBehaviour>(module, "Kovalt.UI.RectTransformLerp");
}

} // namespace Kovalt
