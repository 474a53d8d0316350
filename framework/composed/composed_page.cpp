/*
 * Queues requests to show, close and clear pages and serves them one at a time in a coroutine, so
 * that each move out ends before the pages change. Ask appends a request and starts Serving if
 * none was running; Serve moves the panel out, changes the chain of open pages, and moves it in
 * again with the page then on top. The chain runs from currentPage through parentPage. The counter
 * closings and the flag isLeaving tell RefreshTouches when the host must ignore the player.
 */
#include "framework/composed/composed_page.h"

#include "base/utilities/scene_extensions.h"
#include "engine/scene/field_table.h"
#include "engine/ui/canvas_group.h"
#include "framework/behaviours/button.h"
#include "framework/colors/ui_color_scheme.h"
#include "framework/composed/page.h"
#include "framework/pages/ui_panel.h"
#include "framework/routines/coroutine_extensions.h"
#include "framework/storage/storage.h"

namespace Kovalt::ComposedPages {
namespace {

constexpr int preparedPerElement = 2;

// The graphics go on stopping pointers either way, so nothing behind the host is hit instead.
void SetInteractable(SceneObject& object, bool interactable) {
    // The group is added on first use, so neither the host nor its container has to be authored
    // with one.
    const Handle<CanvasGroup> group = object.GetComponent<CanvasGroup>();
    (group ? *group : object.AddComponent<CanvasGroup>()).interactable = interactable;
}

} // namespace

void ComposedPage::Describe(FieldTable<ComposedPage>& table) {
    table.Field("host", &ComposedPage::composedPageID);
    table.Field("container", &ComposedPage::container);
    table.Field("background", &ComposedPage::backgroundButton);
    table.Field("colorScheme", &ComposedPage::colorScheme);
    table.Method<>("Close", &ComposedPage::Close);
    table.Method<>("Clear", &ComposedPage::Clear);
}

Handle<ComposedPage> ComposedPage::ByID(std::string_view id) {
    return Find<ComposedPage>([id](ComposedPage& host) { return host.composedPageID == id; });
}

void ComposedPage::PrepareElements() {
    for (const Handle<ComposedElement>& source : AssetManager::GetTemplateList<ComposedElement>())
        Reserve::Prepare(*source, preparedPerElement);
}

void ComposedPage::Initialize() {
    SetupComponent(this, panel);
}

void ComposedPage::Show(std::shared_ptr<Page> page) {
    if (!page)
        throw ArgumentNullError("page");
    // If someone else has switched the host off, its pages are over.
    if (requests.empty() && !IsShown())
        DismissAll();
    // Both flags may be left from an earlier showing. An old isClosedEarly would make Serve drop
    // the page, and an old isDropped would end Page::Wait before the page is built.
    page->isDropped = false;
    page->isClosedEarly = false;
    Ask({Request::Kind::Show, std::move(page)});
}

// The page is noted now, so one that covers it in the meantime is not closed in its place. If none
// is open yet, as right after Show on an empty host, the request holds null and Serve closes
// whichever page is current when its turn comes.
void ComposedPage::Close() {
    if (closings == 0)
        Ask({Request::Kind::Close, currentPage});
}

void ComposedPage::Clear() {
    Ask({Request::Kind::Clear, nullptr});
}

std::shared_ptr<const UIColorScheme> ComposedPage::GetColorScheme() const {
    return colorScheme.empty() ? nullptr : UIColorScheme::GetStorage().GetItemByID(colorScheme);
}

// Its pages may still be shown elsewhere, so they are cleared as by a closing, and the waits for
// those that it has not reached end.
void ComposedPage::OnKill() {
    // A Serve that resumes after this finds the queue empty and stops.
    for (const Request& request : std::exchange(requests, {}))
        if (request.kind == Request::Kind::Show)
            request.page->isDropped = true;
    // Cutting each parent link leaves a page that someone else still holds free to join another
    // host's chain.
    for (auto page = std::move(currentPage); page; page = std::exchange(page->parentPage, {}))
        page->Clear();
}

// The request being served stays at the front until it is done, so a size of 1 after the push
// means that no Serving is running. The count goes up before RefreshTouches, which stops touches
// at once and not only when the request is served.
void ComposedPage::Ask(Request request) {
    if (request.kind != Request::Kind::Show)
        ++closings;
    RefreshTouches();
    requests.push_back(std::move(request));
    if (requests.size() == 1)
        Run(Serving());
}

Routine ComposedPage::Serving() {
    while (!requests.empty()) {
        co_yield Serve(requests.front());
        // OnKill may have emptied the queue during Serve, and pop_front on an empty deque is
        // undefined.
        if (!requests.empty())
            requests.pop_front();
    }
}

Routine ComposedPage::Serve(Request request) {
    using enum Request::Kind;
    // A page that was closed while it waited here, such as a short wait behind a closing pop-up.
    if (request.kind == Show && request.page->isClosedEarly) {
        request.page->isDropped = true;
        co_return;
    }
    // A page that was covered while its closing waited leaves unseen. A host that holds no page
    // stays as whoever else switched it has left it.
    const bool isCovered = request.kind == Close && request.page && request.page != currentPage;
    const bool isEmpty = request.kind != Show && !currentPage;
    if (!isCovered && !isEmpty) {
        isLeaving = true;
        RefreshTouches();
        co_yield Animating(false);
        isLeaving = false;
    }
    // While a request is being served only OnKill empties the queue, and it has already cleared
    // the pages.
    if (requests.empty())
        co_return;

    if (request.kind != Show)
        --closings;
    RefreshTouches();
    if (request.kind == Show)
        Push(request.page);
    else if (request.kind == Clear)
        DismissAll();
    else if (const auto page = request.page ? request.page : currentPage)
        Dismiss(page);

    // An uncovered page does not come in only to leave again.
    const bool isPassedOver = request.kind != Show && requests.size() > 1;
    // The request being served is still in the queue, so a size of 2 means that one waits. With A
    // over B, and a Close and then a Show of C queued, A leaves, B stays out of sight, and C then
    // moves in over B.
    if (!currentPage || isCovered || isPassedOver)
        co_return;
    Present(*currentPage, request.kind == Show);
    co_yield Animating(true);
}

Routine ComposedPage::Animating(bool visible) {
    if (!panel) {
        SetActive(visible);
        co_return;
    }
    // A move that is still running ends first. The handle is tested again after each wait, as the
    // panel can be destroyed between two steps.
    while (panel && panel->IsPlaying())
        co_yield NextStep;
    if (panel)
        panel->SetVisible(visible);
    while (panel && panel->IsPlaying())
        co_yield NextStep;
}

void ComposedPage::Push(const std::shared_ptr<Page>& page) {
    if (currentPage)
        currentPage->Hide();
    // A page that is open here already must leave the chain first, or the chain would become a
    // loop. With A over B over C, showing B gives B over A over C.
    Unlink(*page);
    page->parentPage = std::exchange(currentPage, page);
}

// The link is the slot that owns a page: currentPage first, then each parentPage. So a page at the
// top and one further down come out in the same way, and a page outside the chain changes nothing.
// The caller must hold a share of the page, since the chain gives up its own here.
void ComposedPage::Unlink(Page& page) {
    auto* link = &currentPage;
    while (*link && link->get() != &page)
        link = &(*link)->parentPage;
    if (*link)
        *link = std::exchange(page.parentPage, nullptr);
}

void ComposedPage::Dismiss(const std::shared_ptr<Page>& page) {
    const bool wasCurrent = page == currentPage;
    Unlink(*page);
    page->Clear();
    // With A over B over C, where B is not actual, closing A closes B too and stops at C. The copy
    // is needed because Unlink overwrites currentPage, which a plain reference would still point
    // to.
    if (wasCurrent && currentPage && !currentPage->isActual)
        Dismiss(std::shared_ptr(currentPage));
}

void ComposedPage::DismissAll() {
    while (const auto page = currentPage)
        Dismiss(page);
}

void ComposedPage::Present(Page& page, bool toFront) {
    // An uncovered page still has its elements. If it listens to the UI refresh it is built anew,
    // since Hide stopped it listening while it was covered.
    if (!page.IsBuilt())
        page.Build(*this);
    else if (dynamic_cast<IUIRefresh*>(&page))
        page.Refresh();
    page.Show();

    // The button serves all pages of the host, so its action is set again for each page that comes
    // up.
    if (backgroundButton && page.backgroundClose)
        backgroundButton->SetAction([this] { Close(); });
    else if (backgroundButton)
        backgroundButton->NoAction();
    RefreshTouches();
    if (toFront)
        Object().SetSiblingIndex(std::numeric_limits<std::size_t>::max());
}

void ComposedPage::RefreshTouches() const {
    const bool isOpen = closings == 0 && !isLeaving;
    SetInteractable(Object(), isOpen);
    // Without a container both calls reach the same group, and the second, stricter value must be
    // the one that stays.
    SetInteractable(GetContainer(), isOpen && (!currentPage || currentPage->interactable));
}

} // namespace Kovalt::ComposedPages
