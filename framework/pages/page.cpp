/*
 * Keeps one page of the interface current and moves the scene's panels to match it. A global
 * PageState, shared by the functions here, links the panels by number, holds the history and
 * counts the animations in progress. Show acts at once when nothing animates and otherwise queues;
 * ServingQueue, started by Initialize, takes the queued requests out one by one as the screen
 * comes to rest. Until Initialize has run, IsAnimating is true, so earlier requests wait in the
 * queue.
 */
#include "framework/pages/page.h"

#include "engine/core/console.h"
#include "framework/debug/debug_panel.h"
#include "framework/labels/ui_refresh.h"
#include "framework/pages/history.h"
#include "framework/pages/page_extensions.h"
#include "framework/pages/ui_panel.h"
#include "framework/routines/coroutine_extensions.h"
#include "framework/storage/storage.h"

#include <fmt/core.h>

namespace Kovalt::inline UI {
namespace {

using Mode = Page::PanelInfo::Mode;

constexpr int historySize = 100;

struct ShowRequest {
    std::shared_ptr<Page> page;
    bool immediate = false;
};

struct PageState {
    OrderedMap<int, Handle<UIPanel>> panelLinks;
    std::deque<ShowRequest> showQueue;
    History<std::shared_ptr<Page>> history{historySize};
    // Going back moves the history first, so for a moment the two differ.
    std::shared_ptr<Page> current;
    std::shared_ptr<int> animations = std::make_shared<int>(0);
    Event<const Page&> onShow;
    bool isInitialized = false;
};

PageState& State() {
    return Global<PageState>();
}

Routine ServingQueue() {
    PageState& state = State();
    while (true) {
        DebugPanel::Log("Is Animating", "UI", Page::IsAnimating());
        DebugPanel::Log("Current Page ID", "UI", state.current ? &state.current->ID() : nullptr);
        if (!Page::IsAnimating() && !state.showQueue.empty()) {
            // The request leaves the queue before it is shown, so one that throws is logged and
            // not tried again, and the routine lives on for the next.
            const ShowRequest request = std::move(state.showQueue.front());
            state.showQueue.pop_front();
            Console::Guard([&] { request.page->Show(request.immediate); });
        }
        co_yield NextStep;
    }
}

void Apply(Mode mode, const Handle<UIPanel>& panel, bool immediate) {
    if (panel && (mode == Mode::Enable || mode == Mode::Disable))
        panel->SetVisible(mode == Mode::Enable, immediate);
}

} // namespace

Handle<UIPanel> Page::PanelInfo::Panel() const {
    const auto found = State().panelLinks.find(linkID);
    return found != State().panelLinks.end() ? found->second : nullptr;
}

void Page::PanelInfo::Serialize(Writer& writer) const {
    writer.Write("linkID", linkID);
    writer.Write("mode", mode);
}

void Page::PanelInfo::Deserialize(const Reader& reader) {
    reader.Read("linkID", linkID);
    reader.Read("mode", mode);
}

Page::ActiveAnimation::ActiveAnimation(const std::shared_ptr<int>& count) : count(count) {
    ++*count;
}

// The count is held weakly. Moving a weak_ptr empties its source, so a moved-from object finds
// nothing to lock, and the count drops once per animation, not once per object.
Page::ActiveAnimation::~ActiveAnimation() {
    if (const auto open = count.lock())
        --*open;
}

Storage<Page>& Page::GetStorage() {
    return Storage<Page>::Packaged("Pages", true);
}

void Page::Initialize() {
    PageState& state = State();
    if (std::exchange(state.isInitialized, true))
        return;
    // The first panel with a link keeps it. A second one with the same link is only logged, so
    // SwitchPanels does not reach it.
    for (const Handle<UIPanel>& panel : Behaviour::GetAll<UIPanel>())
        if (const auto [first, isNew] = state.panelLinks.emplace(panel->linkID, panel); !isNew)
            Console::Error(fmt::format("The panels '{}' and '{}' both have the link {}",
                                       first->second->Object().name, panel->Object().name,
                                       panel->linkID));
    Run(ServingQueue());
}

bool Page::IsInitialized() {
    return State().isInitialized;
}

void Page::OnLaunch() {
    Initialize();
    if (const auto page = GetDefault())
        page->Show();
}

std::shared_ptr<Page> Page::Get(std::string_view id) {
    return GetStorage().GetItemByID(id);
}

std::shared_ptr<Page> Page::GetDefault() {
    return GetStorage().GetDefault();
}

std::shared_ptr<Page> Page::GetCurrent() {
    const auto page = State().history.Current();
    return page ? page : GetDefault();
}

std::shared_ptr<Page> Page::GetWithTag(std::string_view tag) {
    return GetStorage().GetItem([tag](const Page& page) { return PageTag::HasTag(page, tag); });
}

Handle<UIPanel> Page::GetPanel(std::string_view name) {
    for (const auto& [linkID, panel] : State().panelLinks)
        if (panel && panel->Object().name == name)
            return panel;
    return {};
}

void Page::Back() {
    // Checked before the history moves: a Back dropped here leaves it unchanged, and one that
    // passes finds Show free to act at once.
    if (IsAnimating())
        return;
    if (const auto page = State().history.Back())
        page->Show();
}

Event<const Page&>& Page::OnShow() {
    return State().onShow;
}

Page::ActiveAnimation Page::NewActiveAnimation() {
    return ActiveAnimation(State().animations);
}

bool Page::HasActiveAnimations() {
    return *State().animations > 0;
}

bool Page::IsAnimating() {
    return !IsInitialized() || HasActiveAnimations();
}

Routine Page::WaitAnimation() {
    while (IsAnimating())
        co_yield NextStep;
}

void Page::Show(bool immediate) {
    PageState& state = State();
    if (IsAnimating()) {
        // shared_from_this needs a page that a shared_ptr owns; the queue then keeps the page
        // alive. While A animates, requests for B, C and C lead to B, then C, and the last changes
        // nothing, since C is current by then.
        state.showQueue.push_back({shared_from_this(), immediate});
        return;
    }
    if (state.current.get() == this)
        return;

    state.current = shared_from_this();
    state.history.Next(state.current);
    // Each extension is guarded on its own: if one throws, the rest still run and the panels still
    // switch.
    for (const auto& extension : extensions)
        Console::Guard([&] { extension->OnShow(); });
    SwitchPanels(immediate);
    UIRefresh::Invoke();
    state.onShow.Raise(*this);
}

Routine Page::ShowAndWait() {
    // Show must run with nothing animating, or it would only queue, and the second loop could end
    // before the queue is served.
    while (IsAnimating())
        co_yield NextStep;
    Show();
    while (IsAnimating())
        co_yield NextStep;
}

// Listed panels follow their own entries, the others the default mode. With a default of Disable
// and entries 3 Enable and 5 Ignore, a scene with links 3, 5 and 7 gets 3 shown, 5 left alone and
// 7 hidden.
void Page::SwitchPanels(bool immediate) const {
    for (const PanelInfo& info : panels)
        Apply(info.mode, info.Panel(), immediate);
    for (const auto& [linkID, panel] : State().panelLinks)
        if (std::ranges::find(panels, linkID, &PanelInfo::linkID) == panels.end())
            Apply(defaultMode, panel, immediate);
}

void Page::Serialize(Writer& writer) const {
    // Entries that repeat the default mode are left out, as SwitchPanels treats such a panel the
    // same without one. With a default of Disable, an entry 7 Disable is not written. Working on a
    // copy leaves the page itself unchanged.
    std::vector<PanelInfo> exceptions = panels;
    std::erase_if(exceptions, [this](const PanelInfo& info) { return info.mode == defaultMode; });

    writer.Write("ID", id);
    writer.Write("storageElementFlags", storageElementFlags);
    writer.Write("defaultMode", defaultMode);
    writer.Write("panels", exceptions);
    writer.Write("extensions", extensions);
}

void Page::Deserialize(const Reader& reader) {
    reader.Read("ID", id);
    reader.Read("storageElementFlags", storageElementFlags);
    reader.Read("defaultMode", defaultMode);
    // An entry can only be a PanelInfo, so it need not name its class. A list that is not
    // written stays as it was.
    if (const auto list = reader.Subreader("panels")) {
        panels.clear();
        for (const Reader::Entry& entry : list->Data().childs)
            if (!entry.childs.empty())
                panels.emplace_back().Deserialize(Reader(*list, entry));
    }
    if (reader.FindEntry("extensions"))
        extensions = ReadObjects<PageExtension>(reader, "extensions");
}

} // namespace Kovalt::inline UI
