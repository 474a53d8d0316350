/*
 * Refreshes a shared list of listeners, at once through Invoke or later through a routine that
 * watches the clock. While a pass runs, Add and Remove only queue their change, so the list stays
 * fixed under the loop. CompletePass then applies the queue and gives those who joined their first
 * refresh.
 */
#include "framework/labels/ui_refresh.h"

#include "engine/core/console.h"
#include "engine/core/global.h"
#include "engine/time/clock.h"
#include "framework/routines/coroutine_extensions.h"

#include <algorithm>
#include <optional>

namespace Kovalt::inline UI::UIRefresh {
namespace {

using Listener = std::shared_ptr<IUIRefresh>;

struct RefreshState {
    // It does not change while a pass runs.
    std::vector<Listener> uiRefreshes;
    // Run in the order they were asked for, so an Add followed by a Remove leaves the listener
    // out.
    std::vector<std::function<void()>> onCompleteRefresh;
    // Those whom a pass has added, until they have had their first refresh.
    std::vector<Listener> newcomers;
    // Empty while no delayed pass is wanted.
    std::optional<DateTime> nextInvokeTime;
    bool refreshExecuting = false;
    bool mute = false;
};

RefreshState& State() {
    return Global<RefreshState>();
}

bool IsListed(const Listener& listener) {
    return std::ranges::count(State().uiRefreshes, listener) > 0;
}

// The list is brought up to date first, so that nobody is refreshed who has left since.
void CompletePass() {
    RefreshState& state = State();
    for (const auto& change : std::exchange(state.onCompleteRefresh, {}))
        change();
    for (const Listener& listener : std::exchange(state.newcomers, {}))
        if (IsListed(listener))
            Console::Guard([&] { listener->Refresh(); });
}

Routine WatchingDelays() {
    std::optional<DateTime>& due = State().nextInvokeTime;
    while (true) {
        if (due && Clock::Current().UtcNow() >= *due) {
            // Cleared before the pass, so that a listener which calls InvokeDelayed during it
            // keeps its new request.
            due.reset();
            Invoke();
        }
        co_yield NextStep;
    }
}

} // namespace

void Invoke() {
    RefreshState& state = State();
    if (state.mute || state.refreshExecuting)
        return;

    state.refreshExecuting = true;
    for (const Listener& listener : state.uiRefreshes)
        Console::Guard([&] {
            if (listener->IsVisible())
                listener->Refresh();
        });
    // Must be lowered before CompletePass, or the queued calls of Add and Remove would only queue
    // themselves again.
    state.refreshExecuting = false;
    CompletePass();
}

void InvokeDelayed(float delay) {
    const DateTime asked = Clock::Current().UtcNow() + TimeSpan::FromSeconds(delay);
    std::optional<DateTime>& due = State().nextInvokeTime;
    // With a pass due in 2 seconds, asking for 5 changes nothing, and asking for 1 brings it
    // forward.
    due = std::min(due.value_or(asked), asked);
}

void Add(std::shared_ptr<IUIRefresh> listener) {
    RefreshState& state = State();
    if (!listener)
        return;
    if (state.refreshExecuting) {
        state.onCompleteRefresh.emplace_back([listener = std::move(listener)] {
            // Checked before Add lists it, so a listener that is queued twice is a newcomer once.
            if (!IsListed(listener))
                State().newcomers.push_back(listener);
            Add(listener);
        });
    } else if (!IsListed(listener)) {
        state.uiRefreshes.push_back(std::move(listener));
    }
}

bool Remove(const IUIRefresh* listener) {
    RefreshState& state = State();
    if (!listener)
        return false;
    if (state.refreshExecuting) {
        // The pointer is only compared with those in the list, and does not keep the listener
        // alive.
        state.onCompleteRefresh.emplace_back([listener] { Remove(listener); });
        return false;
    }
    const auto place = std::ranges::find(state.uiRefreshes, listener, &Listener::get);
    if (place == state.uiRefreshes.end())
        return false;
    // Its destructor may come back here, so it outlives the erasure.
    const Listener removed = std::move(*place);
    state.uiRefreshes.erase(place);
    return true;
}

std::size_t Count() {
    return State().uiRefreshes.size();
}

bool IsMuted() {
    return State().mute;
}

void SetMuted(bool mute) {
    State().mute = mute;
}

void OnLaunch() {
    Run(WatchingDelays());
}

} // namespace Kovalt::inline UI::UIRefresh
