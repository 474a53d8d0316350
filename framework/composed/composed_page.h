#pragma once

#include "framework/behaviours/behaviour.h"
#include "framework/composed/page_container.h"

#include <deque>

namespace Kovalt {

class Button;
class UIPanel;

} // namespace Kovalt

namespace Kovalt::ComposedPages {

// A host in the scene that shows one page at a time, and moves in and out with its object's panel.
// A page shown while another is open covers that one, and the host returns to it afterwards.
//
// Requests are carried out one after the other. The host takes no touches while a page is leaving.
class ComposedPage : public Behaviour, public IPageContainer {
public:
    static void Describe(FieldTable<ComposedPage>& table);

    // Both are empty when there is no such host.
    static Handle<ComposedPage> ByID(std::string_view id);
    static Handle<ComposedPage> Any() { return Get<ComposedPage>(); }
    // The launch step that stocks the pool, so that the first pop-up opens without a hitch.
    static void PrepareElements();

    void Initialize() override;

    // A page that is open here already comes to the top. Raises ArgumentNullError for null.
    void Show(std::shared_ptr<Page> page) override;
    // Closes the current page. Until that is cleared, further calls do nothing. These two leave a
    // host that holds no page as it is.
    void Close() override;
    // Closes every page.
    void Clear();
    bool IsShown() const { return IsActive(); }

    SceneObject& GetContainer() const override { return container ? *container : Object(); }
    std::shared_ptr<Page> GetCurrentPage() const override { return currentPage; }
    std::shared_ptr<const UIColorScheme> GetColorScheme() const override;

    Handle<SceneObject> container;
    // It lies behind the page, and may be empty.
    Handle<Button> backgroundButton;
    std::string composedPageID;
    std::string colorScheme;

private:
    struct Request {
        enum class Kind { Show, Close, Clear };

        Kind kind = Kind::Show;
        std::shared_ptr<Page> page;
    };

    void OnKill() override;

    void Ask(Request request);
    Routine Serving();
    Routine Serve(Request request);
    Routine Animating(bool visible);

    void Push(const std::shared_ptr<Page>& page);
    void Unlink(Page& page);
    void Dismiss(const std::shared_ptr<Page>& page);
    void DismissAll();
    // Only a page that is asked for comes to the front; one that is uncovered stays where it is.
    void Present(Page& page, bool toFront);
    void RefreshTouches() const;

    Handle<UIPanel> panel;
    // The top of a chain of open pages, which own their parents.
    std::shared_ptr<Page> currentPage;
    // The first is being served.
    std::deque<Request> requests;
    // The closings and clearings that have not cleared their pages yet.
    int closings = 0;
    bool isLeaving = false;
};

} // namespace Kovalt::ComposedPages
