#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Kovalt::inline Engine {

namespace EventDetail {

struct Listener {
    std::optional<std::weak_ptr<const void>> owner;
    bool cancelled = false;
};

using Listeners = std::vector<std::shared_ptr<Listener>>;

} // namespace EventDetail

// Keeps one handler on an event for as long as it lives. It may outlive the event.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription() { Cancel(); }

    bool IsActive() const;
    void Cancel();
    // Leaves the handler on the event until the event is cleared or the handler's owner is gone.
    void Detach();

private:
    friend class EventBase;

    std::weak_ptr<EventDetail::Listeners> list;
    std::weak_ptr<EventDetail::Listener> listener;
};

// What events of all signatures share.
class EventBase {
public:
    EventBase() = default;
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;
    ~EventBase() = default;

    // The number of handlers that a raising would call.
    std::size_t Count() const;
    void Clear();

protected:
    Subscription Add(std::shared_ptr<EventDetail::Listener> listener);
    EventDetail::Listeners Snapshot() const { return list ? *list : EventDetail::Listeners{}; }

private:
    std::shared_ptr<EventDetail::Listeners> list;
};

// A multicast callback, raised over a snapshot of its handlers in the order they subscribed.
// Handlers may therefore subscribe, cancel, raise and even destroy the event. One that is added
// meanwhile waits for the next raising; one that is cancelled meanwhile is not called.
template <class... Args>
class Event : public EventBase {
public:
    using Handler = std::function<void(Args...)>;

    Subscription Subscribe(Handler handler) { return Listen(std::nullopt, std::move(handler)); }

    // The handler is skipped once its owner is freed, and keeps the owner alive while it runs.
    Subscription Subscribe(std::weak_ptr<const void> owner, Handler handler) {
        return Listen(std::move(owner), std::move(handler));
    }

    void Raise(Args... args) const {
        ForEachHandler([&](const Handler& handler) { handler(args...); });
    }

    // A raising in which `call` is given each handler, to call it in a way of its own.
    template <class Call>
    void ForEachHandler(Call call) const {
        for (const auto& listener : Snapshot()) {
            const auto owner = listener->owner ? listener->owner->lock() : nullptr;
            if (!listener->cancelled && (owner || !listener->owner))
                call(static_cast<const Listener&>(*listener).handler);
        }
    }

private:
    struct Listener : EventDetail::Listener {
        Handler handler;
    };

    Subscription Listen(std::optional<std::weak_ptr<const void>> owner, Handler handler) {
        if (!handler)
            return {};
        auto listener = std::make_shared<Listener>();
        listener->owner = std::move(owner);
        listener->handler = std::move(handler);
        return Add(std::move(listener));
    }
};

} // namespace Kovalt::inline Engine
