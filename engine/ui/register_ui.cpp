/*
 * Enters the UI components into the engine's module, each with its class, its base and the name it
 * is registered under. Each base in the list stands above the classes derived from it, and a new
 * entry should keep to that order.
 */
#include "engine/ui/register_ui.h"

#include "engine/engine_module.h"
#include "engine/scene/component_class.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/fitters.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/linear_layout.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace Kovalt::inline Engine {

void RegisterUI() {
    CodeModule& module = EngineModule();
    // The names are plain strings, so renaming a C++ class does not change them.
    AddComponentClass<Canvas, Renderer>(module, "Kovalt.Engine.Canvas");
    AddComponentClass<CanvasGroup, Component>(module, "Kovalt.Engine.CanvasGroup");
    AddComponentClass<RectClip, Component>(module, "Kovalt.Engine.RectClip");
    AddComponentClass<SafeArea, Component>(module, "Kovalt.Engine.SafeArea");
    // Marked abstract, and named as the base of ImageView on the next line.
    AddComponentClass<Graphic, Component>(module, "Kovalt.Engine.Graphic").Abstract();
    AddComponentClass<ImageView, Graphic>(module, "Kovalt.Engine.ImageView");

    AddComponentClass<LayoutElement, Component>(module, "Kovalt.Engine.LayoutElement");
    // The base of both the vertical and the horizontal layout, which follow it.
    AddComponentClass<LinearLayout, Component>(module, "Kovalt.Engine.LinearLayout").Abstract();
    AddComponentClass<VerticalLayout, LinearLayout>(module, "Kovalt.Engine.VerticalLayout");
    AddComponentClass<HorizontalLayout, LinearLayout>(module, "Kovalt.Engine.HorizontalLayout");
    AddComponentClass<SizeFitter, Component>(module, "Kovalt.Engine.SizeFitter");
    AddComponentClass<ScrollFitter, Component>(module, "Kovalt.Engine.ScrollFitter");
    AddComponentClass<AspectFitter, Component>(module, "Kovalt.Engine.AspectFitter");

    // ScrollView is also a DragHandler and a WheelHandler, but only its component base is named
    // here.
    AddComponentClass<ScrollView, Component>(module, "Kovalt.Engine.ScrollView");
    AddComponentClass<Slider, Component>(module, "Kovalt.Engine.Slider");
    AddComponentClass<Toggle, Component>(module, "Kovalt.Engine.Toggle");
}

} // namespace Kovalt::inline Engine
