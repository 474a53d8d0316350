/*
 * Registers the components and page classes of the composed pages with the framework's code
 * module, under names that start with "Kovalt.ComposedPages.". Components go through AddComponent,
 * while pages are added to the module directly. A base registered here comes before the classes
 * that derive from it: ComposedElement before the elements, ComposedElementTitled before the
 * titled controls, and Page before its kinds.
 */
#include "framework/composed/register_composed.h"

#include "engine/scene/component_class.h"
#include "framework/composed/composed_area.h"
#include "framework/composed/composed_container.h"
#include "framework/composed/composed_page.h"
#include "framework/composed/control_elements.h"
#include "framework/composed/display_elements.h"
#include "framework/composed/stock_pages.h"
#include "framework/framework_module.h"
#include "framework/localization/localization_keys_provider.h"

namespace Kovalt::ComposedPages {
namespace {

// Puts the common prefix on the short name, so "ComposedToggle" is registered as
// "Kovalt.ComposedPages.ComposedToggle". The builder is returned for further settings, such as
// Abstract below.
template <class T, class Base>
TypeBuilder<T> AddComponent(const std::string& name) {
    return AddComponentClass<T, Base>(FrameworkModule(), "Kovalt.ComposedPages." + name);
}

} // namespace

void RegisterComposed() {
    AddComponent<ComposedPage, Behaviour>("ComposedPage");
    AddComponent<ComposedArea, Behaviour>("ComposedArea");

    AddComponent<ComposedElement, ContextedBehaviour>("ComposedElement");
    AddComponent<ComposedTitle, ComposedElement>("ComposedTitle");
    AddComponent<ComposedText, ComposedElement>("ComposedText");
    AddComponent<ComposedImage, ComposedElement>("ComposedImage");
    AddComponent<ComposedButton, ComposedElement>("ComposedButton");
    AddComponent<ComposedFlexibleSpace, ComposedElement>("ComposedFlexibleSpace");
    AddComponent<ComposedContainer, ComposedElement>("ComposedContainer");
    AddComponent<ComposedElementTitled, ComposedElement>("ComposedElementTitled").Abstract();
    AddComponent<ComposedToggle, ComposedElementTitled>("ComposedToggle");
    AddComponent<ComposedSlider, ComposedElementTitled>("ComposedSlider");
    AddComponent<ComposedValueSelector, ComposedElementTitled>("ComposedValueSelector");
    AddComponent<ComposedInputField, ComposedElementTitled>("ComposedInputField");

    // These bypass AddComponent, so each has to spell out its full name.
    CodeModule& module = FrameworkModule();
    module.AddClass<Page>("Kovalt.ComposedPages.Page");
    // Keys is handed over as a function, not as a list made here; the same goes for RenamePage.
    LocalizationKeysProvider::Add(
        module.AddClass<ErrorPage, Page>("Kovalt.ComposedPages.ErrorPage"), ErrorPage::Keys);
    LocalizationKeysProvider::Add(
        module.AddClass<RenamePage, Page>("Kovalt.ComposedPages.RenamePage"), RenamePage::Keys);
    module.AddClass<WaitingPage, Page>("Kovalt.ComposedPages.WaitingPage");
}

} // namespace Kovalt::ComposedPages
