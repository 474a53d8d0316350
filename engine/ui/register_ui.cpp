#include "engine/ui/register_ui.h"

#include "engine/engine_module.h"
#include "engine/scene/component_class.h"
#include "engine/ui/fitters.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/linear_layout.h"

namespace Kovalt::inline Engine {

void RegisterUI() {
    CodeModule& module = EngineModule();
    AddComponentClass<Graphic, Component>(module, "Kovalt.Engine.Graphic").Abstract();
    AddComponentClass<ImageView, Graphic>(module, "Kovalt.Engine.ImageView");

    AddComponentClass<LayoutElement, Component>(module, "Kovalt.Engine.LayoutElement");
    AddComponentClass<LinearLayout, Component>(module, "Kovalt.Engine.LinearLayout").Abstract();
    AddComponentClass<VerticalLayout, LinearLayout>(module, "Kovalt.Engine.VerticalLayout");
    AddComponentClass<HorizontalLayout, LinearLayout>(module, "Kovalt.Engine.HorizontalLayout");
    AddComponentClass<SizeFitter, Component>(module, "Kovalt.Engine.SizeFitter");
    AddComponentClass<AspectFitter, Component>(module, "Kovalt.Engine.AspectFitter");
}

} // namespace Kovalt::inline Engine
