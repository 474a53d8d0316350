#pragma once

#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "framework/jobs/self_update.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace Kovalt::inline ContentManager {

class LiveContext;

} // namespace Kovalt::inline ContentManager

namespace Kovalt::inline Spaces {

class Space;

// A job of which every space makes one, provided that its class is registered with this interface.
class ISpaceJob {
public:
    virtual ~ISpaceJob() = default;

    std::weak_ptr<Space> space;
};

} // namespace Kovalt::inline Spaces

namespace Kovalt::inline Jobs {

// Owns a list of subscribers of one kind. Changes that are asked for while it works on them take
// effect, in order, when that work ends.
class IJob {
public:
    virtual ~IJob() = default;

    // Ignores one that is not suitable or refuses the job. One that subscribes twice is listed
    // twice.
    virtual void Subscribe(const std::shared_ptr<IJobSubscriber>& subscriber) = 0;
    // However often it is listed. The job may have been its last owner.
    virtual void Unsubscribe(const IJobSubscriber& subscriber) = 0;
    virtual void UnsubscribeAll() = 0;
    virtual bool IsSuitable(const IJobSubscriber& subscriber) const = 0;
    // The lowest runs first.
    virtual int GetPriority() const { return 0; }

    std::weak_ptr<LiveContext> context;
};

// A job that runs in every pass.
class IUpdateJob {
public:
    virtual ~IUpdateJob() = default;

    virtual void Do() = 0;
};

// A job that is shown its space once that is initialized.
class ICatchJob : public virtual IJob {
public:
    virtual void CatchInSpace(Space& space) = 0;
};

// A subscriber that can refuse a job.
class IJobFiltered {
public:
    virtual ~IJobFiltered() = default;

    virtual bool IsSuitableForJob(const IJob& job) const = 0;
};

// The base of all jobs. T derives from IJobSubscriber.
template <class T>
class Job : public virtual IJob {
public:
    void Subscribe(const std::shared_ptr<IJobSubscriber>& subscriber) final {
        if (subscriber && IsSuitable(*subscriber))
            Change([this, added = std::dynamic_pointer_cast<T>(subscriber)] { Add(added); });
    }

    void Unsubscribe(const IJobSubscriber& subscriber) final {
        if (const auto* const removed = dynamic_cast<const T*>(&subscriber))
            Change([this, removed] { Remove(removed); });
    }

    void UnsubscribeAll() final {
        Change([this] {
            for (const auto& subscriber : std::vector(subscribers))
                Remove(subscriber.get());
        });
    }

    bool IsSuitable(const IJobSubscriber& subscriber) const override {
        return dynamic_cast<const T*>(&subscriber) != nullptr;
    }

    // In the order of subscription.
    const std::vector<std::shared_ptr<T>>& Subscribers() const { return subscribers; }

protected:
    // Does the work once, unless that is under way, and logs what it throws.
    void Work() {
        if (std::exchange(isWorking, true))
            return;
        Console::Guard([this] { ToWork(); });
        // A hook may ask for further changes, which join the end of the queue.
        for (std::size_t index = 0; index < subscribersQueue.size(); ++index)
            Console::Guard(std::exchange(subscribersQueue[index], {}));
        subscribersQueue.clear();
        isWorking = false;
    }

    virtual void ToWork() = 0;
    virtual void OnSubscribe(const std::shared_ptr<T>& /*subscriber*/) {}
    virtual void OnUnsubscribe(const std::shared_ptr<T>& /*subscriber*/) {}

private:
    template <class Action>
    void Change(Action action) {
        if (isWorking)
            subscribersQueue.emplace_back(std::move(action));
        else
            Console::Guard(action);
    }

    void Add(const std::shared_ptr<T>& subscriber) {
        const auto* const filter = dynamic_cast<const IJobFiltered*>(subscriber.get());
        if (filter && !filter->IsSuitableForJob(*this))
            return;
        subscribers.push_back(subscriber);
        OnSubscribe(subscriber);
    }

    // Only compares the address: a queued removal can outlive an object that was never listed.
    void Remove(const T* subscriber) {
        const auto place = std::ranges::find(subscribers, subscriber, &std::shared_ptr<T>::get);
        if (place == subscribers.end())
            return;
        const std::shared_ptr<T> removed = std::move(*place);
        subscribers.erase(place);
        std::erase(subscribers, removed);
        OnUnsubscribe(removed);
    }

    std::vector<std::shared_ptr<T>> subscribers;
    std::vector<std::function<void()>> subscribersQueue;
    bool isWorking = false;
};

// A job whose pass is one round of its work.
template <class T>
class UpdateJob : public Job<T>, public IUpdateJob {
public:
    void Do() override { this->Work(); }
};

} // namespace Kovalt::inline Jobs
