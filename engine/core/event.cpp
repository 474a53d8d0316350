/*
 * Manages the lifetime of listeners for events of every signature. The event owns the list through
 * a shared pointer while a Subscription holds only weak ones, so either may go first. Cancel and
 * Clear also set a flag on the listener, because a raising walks a copied list that erasing cannot
 * reach.
 */
#include "engine/core/event.h"

#include <algorithm>
#include <utility>

namespace Kovalt::inline Engine {
namespace {

// A listener subscribed without an owner never counts as lost.
bool HasLostOwner(const std::shared_ptr<EventDetail::Listener>& listener) {
    return listener->owner && listener->owner->expired();
}

} // namespace

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Without this the handler held so far would stay on its event with no token left to
        // cancel it.
        Cancel();
        list = std::move(other.list);
        listener = std::move(other.listener);
    }
    return *this;
}

bool Subscription::IsActive() const {
    const auto entry = listener.lock();
    return entry && !entry->cancelled && !HasLostOwner(entry);
}

void Subscription::Cancel() {
    // Freeing the handler may free this token, so that happens last.
    const auto entry = listener.lock();
    const auto entries = list.lock();
    Detach();
    if (entry)
        entry->cancelled = true;
    if (entry && entries)
        std::erase(*entries, entry);
}

void Subscription::Detach() {
    list.reset();
    listener.reset();
}

std::size_t EventBase::Count() const {
    return list ? list->size() - std::ranges::count_if(*list, HasLostOwner) : 0;
}

void EventBase::Clear() {
    // The event lets go of its list first, so the handlers are freed at the end of the scope, when
    // every listener is already marked.
    const auto dropped = std::exchange(list, nullptr);
    if (dropped)
        for (const auto& listener : *dropped)
            listener->cancelled = true;
}

Subscription EventBase::Add(std::shared_ptr<EventDetail::Listener> listener) {
    if (!list)
        list = std::make_shared<EventDetail::Listeners>();

    // Freeing a handler may cancel others, which must find the list in order.
    EventDetail::Listeners orphans;
    std::ranges::copy_if(*list, std::back_inserter(orphans), HasLostOwner);
    std::erase_if(*list, HasLostOwner);

    Subscription subscription;
    subscription.list = list;
    subscription.listener = listener;
    list->push_back(std::move(listener));
    return subscription;
}

} // namespace Kovalt::inline Engine
