#pragma once

#include "framework/bodies/asset_manager.h"
#include "framework/composed/composed_element.h"
#include "framework/labels/ui_refresh.h"

namespace Kovalt::ComposedPages {

class IPageContainer;

// A pop-up or side panel that code puts together from elements. Make it with make_shared and hand
// it to a host, which builds it for each showing and clears it when it closes.
//
// The callbacks of its elements may capture `this`: they are dropped when the page is cleared, and
// the page stays in memory while one runs.
class Page : public std::enable_shared_from_this<Page> {
public:
    virtual ~Page() = default;

    // Appends the body of that name, or M's own when there is no name or no such body. Without a
    // host or any body it logs an error and gives nothing.
    template <std::derived_from<ComposedElement> M>
    Lease<M> AddElement(std::string_view name = {}) {
        if (!CheckPageManager())
            return {};
        const std::string_view ownName = TypeOf<M>().Name();
        Handle<M> element;
        if (!name.empty() && name != ownName)
            element = AssetManager::Emit<M>(name, ElementContext());
        if (!element)
            element = AssetManager::Emit<M>(AssetManager::GetTemplate<M>(ownName) ? ownName : "",
                                            ElementContext());
        if (element)
            Adopt(*element);
        return element;
    }

    template <std::derived_from<ComposedElement> M>
    Lease<M> AddElementWithSuffix(std::string_view suffix) {
        return AddElement<M>(std::string(TypeOf<M>().Name()).append(suffix));
    }

    // Does nothing while it is built. What Building throws is logged, and the rest is still shown.
    void Build(IPageContainer& host);
    bool IsBuilt() const { return isBuilt; }
    // Builds it anew where it stands, if it is built.
    virtual void Refresh();
    // Gives its elements back to the pool.
    void Clear();

    // These switch its elements. It listens to the UI refresh in between, if it is a listener.
    void Show();
    void Hide();
    bool IsVisible() const { return visible; }

    // Has its host close it, if it is the current page there. A page that still waits for its host
    // to show it is not shown at all.
    void Close();
    // Raises NullReferenceError before it has been built.
    void ShowSubPage(std::shared_ptr<Page> page);
    // The page that it covers, if any.
    const std::shared_ptr<Page>& ParentPage() const { return parentPage; }

    // Waits until it is built, and then until it is closed or covered. It also ends when the last
    // host that was asked to show the page has gone, or has refused it, before building it.
    Routine Wait();

    // Otherwise it closes too when the page that covers it does.
    bool isActual = true;
    // Whether a tap beside it closes it.
    bool backgroundClose = true;
    // Whether its elements take touches.
    bool interactable = true;

protected:
    // Adds the elements, from top to bottom.
    virtual void Building() = 0;

private:
    friend class ComposedArea;
    friend class ComposedPage;

    bool CheckPageManager() const;
    std::shared_ptr<LiveContext> ElementContext() const;
    void Adopt(ComposedElement& element);
    void SwitchElements();
    void KillElements();
    void StopListening();

    Handle<IPageContainer> pageManager;
    std::vector<Lease<ComposedElement>> elements;
    std::shared_ptr<Page> parentPage;
    // The last request to show it will never be served.
    bool isDropped = false;
    // Closed before its host came to show it.
    bool isClosedEarly = false;
    bool visible = false;
    bool isBuilt = false;
};

// A page that is built anew whenever the UI is refreshed while it shows, or it is uncovered.
class RefreshedPage : public Page, public IUIRefresh {
public:
    bool IsVisible() const final { return Page::IsVisible(); }
    void Refresh() override { Page::Refresh(); }
};

} // namespace Kovalt::ComposedPages
