/*
 * Creates a page's elements inside its host's container, switches them with the page, and gives
 * them up when it is cleared. A host calls Build and then Show; Hide keeps the elements, while
 * Clear ends them. Wait follows all this from outside through isBuilt, visible and isDropped.
 */
#include "framework/composed/page.h"

#include "base/utilities/scene_extensions.h"
#include "engine/core/console.h"
#include "framework/colors/ui_color_scheme.h"
#include "framework/composed/page_container.h"

namespace Kovalt::ComposedPages {

void Page::Build(IPageContainer& host) {
    // The flag goes up before Building runs, so a nested call returns at once.
    if (std::exchange(isBuilt, true))
        return;
    pageManager = host;
    Console::Guard([this] { Building(); });
    // Painting comes last so that it reaches the elements just added.
    if (const auto scheme = host.GetColorScheme())
        UIColorSchemeExtensions::Repaint(host.GetContainer(), *scheme);
}

void Page::Refresh() {
    if (!isBuilt || !pageManager)
        return;
    // This also lowers isBuilt, without which Build would return at once.
    KillElements();
    Build(*pageManager);
    SwitchElements();
}

void Page::Clear() {
    KillElements();
    visible = false;
    StopListening();
}

void Page::Show() {
    UIRefresh::Add(std::dynamic_pointer_cast<IUIRefresh>(shared_from_this()));
    visible = true;
    SwitchElements();
}

void Page::Hide() {
    visible = false;
    SwitchElements();
    StopListening();
}

void Page::Close() {
    if (pageManager && pageManager->GetCurrentPage().get() == this)
        pageManager->Close();
    else if (!isBuilt)
        isClosedEarly = true;
    StopListening();
}

void Page::ShowSubPage(std::shared_ptr<Page> page) {
    pageManager->Show(std::move(page));
}

Routine Page::Wait() {
    while (!isBuilt && !isDropped)
        co_yield NextStep;
    // ComposedPage::Present builds and shows without a wait in between, so visible is already set
    // here.
    while (visible)
        co_yield NextStep;
}

bool Page::CheckPageManager() const {
    if (!pageManager)
        Console::Error("Page Manager is not set yet");
    return static_cast<bool>(pageManager);
}

std::shared_ptr<LiveContext> Page::ElementContext() const {
    return pageManager->Context();
}

void Page::Adopt(ComposedElement& element) {
    elements.emplace_back(Handle(element));
    element.Object().SetParent(&pageManager->GetContainer());
    Reset(element.Object());
    element.page = weak_from_this();
    // This comes last because an element may ask for its page in OnSetup, as ComposedTitle does.
    element.OnSetup();
}

void Page::SwitchElements() {
    // The loop runs over a copy, so it stays valid if switching an element changes the list.
    for (const Lease<ComposedElement>& element : std::vector(elements))
        if (element)
            element->SetActive(visible && element->IsVisible());
}

void Page::KillElements() {
    isBuilt = false;
    // A container takes its elements along, which ends their leases.
    for (const Lease<ComposedElement>& element : std::exchange(elements, {}))
        if (element)
            element->Kill();
}

void Page::StopListening() {
    UIRefresh::Remove(dynamic_cast<IUIRefresh*>(this));
}

} // namespace Kovalt::ComposedPages
