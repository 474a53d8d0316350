/*
 * Enters the page classes and the page-related components into the framework's module, each with
 * its base class and a text name.
 */
#include "framework/pages/register_pages.h"

#include "base/serialization/type_name_packer.h"
#include "engine/scene/component_class.h"
#include "framework/framework_module.h"
#include "framework/pages/page.h"
#include "framework/pages/page_controls.h"
#include "framework/pages/page_extensions.h"
#include "framework/pages/ui_panel.h"

namespace Kovalt::inline UI {

void RegisterPages() {
    CodeModule& module = FrameworkModule();
    module.AddClass<Page::PanelInfo, ISerializable>("Kovalt.UI.Page+PanelInfo");
    module.AddClass<Page, ISerializableID>("Kovalt.UI.Page").Mark(SerializeShort());
    // The base of the three extensions that follow, which may stand mixed in one page's list.
    module.AddClass<PageExtension, ISerializable>("Kovalt.UI.PageExtension");
    module.AddClass<PageTag, PageExtension>("Kovalt.UI.PageTag").Mark(SerializeShort());
    module.AddClass<MusicPageExtension, PageExtension>("Kovalt.UI.MusicPageExtension")
        .Mark(SerializeShort());
    module.AddClass<SpacePausePageExtension, PageExtension>("Kovalt.UI.SpacePausePageExtension")
        .Mark(SerializeShort());
    // These are components of scene objects, so they go through AddComponentClass. UIPanel's name
    // has no UI part, as the class is declared in Kovalt itself.
    AddComponentClass<UIPanel, Behaviour>(module, "Kovalt.UIPanel");
    AddComponentClass<ShowPageButton, Behaviour>(module, "Kovalt.UI.ShowPageButton");
    AddComponentClass<UIManager, Behaviour>(module, "Kovalt.UI.UIManager");
}

} // namespace Kovalt::inline UI
