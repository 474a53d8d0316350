/*
 * Registers the colour scheme and the colour components with the framework's module, each under a
 * full name and with its base class.
 */
#include "framework/colors/register_colors.h"

#include "base/serialization/type_name_packer.h"
#include "engine/scene/component_class.h"
#include "framework/colors/color_repaints.h"
#include "framework/colors/color_scheme_repaint_tag.h"
#include "framework/colors/ui_color_scheme.h"
#include "framework/framework_module.h"

namespace Kovalt::inline Colors {

void RegisterColors() {
    CodeModule& module = FrameworkModule();
    // The name is a string of its own, so renaming the C++ class does not change it. Whatever
    // looks the class up by name depends on the string.
    module.AddClass<UIColorScheme, ISerializableID>("Kovalt.Colors.UIColorScheme")
        .Mark(SerializeShort());
    AddComponentClass<ColorSchemeRepaintTag, Behaviour>(module,
                                                        "Kovalt.Colors.ColorSchemeRepaintTag");

    // The second type argument repeats the base from the class declaration, and the two have to be
    // kept in step. Bases are listed ahead of the classes that name them: Repaint, then
    // RepaintColor, then the concrete repaints.
    AddComponentClass<Repaint, BaseBehaviour>(module, "Kovalt.Colors.Repaint").Abstract();
    AddComponentClass<RepaintColor, Repaint>(module, "Kovalt.Colors.RepaintColor");
    AddComponentClass<GraphicUIColorRepaint, RepaintColor>(module,
                                                           "Kovalt.Colors.GraphicUIColorRepaint");
    AddComponentClass<SpriteColorRepaint, RepaintColor>(module, "Kovalt.Colors.SpriteColorRepaint");
    AddComponentClass<ParticlesColorRepaint, RepaintColor>(module,
                                                           "Kovalt.Colors.ParticlesColorRepaint");
    AddComponentClass<TrailColorRepaint, RepaintColor>(module, "Kovalt.Colors.TrailColorRepaint");
    AddComponentClass<RepaintTargetRepaint, RepaintColor>(module,
                                                          "Kovalt.Colors.RepaintTargetRepaint");
}

} // namespace Kovalt::inline Colors
