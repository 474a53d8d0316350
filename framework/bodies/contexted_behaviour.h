#pragma once

#include "framework/behaviours/base_behaviour.h"
#include "framework/contexts/live_context.h"

#include <cstdint>

namespace Kovalt {

class Reserve;

// A contexted behaviour that goes to the pool when it is killed, to serve a later emit.
class IReserved {
public:
    virtual ~IReserved() = default;

    // It is on its way into the pool, and puts itself back into its first state.
    virtual void Rollout() = 0;
};

} // namespace Kovalt

namespace Kovalt::inline ContentManager {

// The component by which an emitted body lives in a context. If its object is destroyed without a
// Kill, it just leaves the context, the pool and the refresh list.
class ContextedBehaviour : public BaseBehaviour, public virtual ILiveContexted {
public:
    // The launch step: initializes those of the first scene, which belong to no context.
    static void InitializeOnLoad();

    std::shared_ptr<LiveContext> Context() const final { return context.lock(); }
    // It leaves the context that it was in, which could otherwise kill it under a later owner.
    void SetContext(const std::shared_ptr<LiveContext>& value) final;
    // Adds it to a context, and initializes it unless it was there already.
    void Join(LiveContext& newContext);

    // Comes each time it joins a context. An override calls this one.
    void Initialize() override;
    bool IsInitialized() const { return isInitialized; }
    // Takes it out of its context, then pools or destroys its object.
    void Kill() final;
    bool EqualContent(const ILiveContexted& item) const final;

    // The template that it was emitted from; empty for a template and for any other object.
    Handle<SceneObject> Original() const { return original; }
    // A new instance of this template's object, in no context. AssetManager::Emit is the usual way.
    ContextedBehaviour& Instantiate() const;

    bool IsPooled() const { return isPooled; }
    // Changes whenever it enters or leaves the pool.
    std::uint64_t LeaseCount() const { return leaseCount; }

protected:
    // Comes with every Kill, also a repeated one or one after its object is gone.
    virtual void OnKill() {}

private:
    friend class Kovalt::Reserve;

    void OnDestroy() final;
    void LeaveContext();

    std::weak_ptr<LiveContext> context;
    Handle<SceneObject> original;
    std::uint64_t leaseCount = 0;
    bool isInitialized = false;
    bool isPooled = false;
    // Set ahead of IsDestroyed, while the hooks of other components can still call Kill.
    bool isGone = false;
};

// What to keep of an emitted body: a handle that also reads as null once the body has gone back to
// the pool, and so never reaches it under its next owner.
template <class T>
class Lease {
public:
    Lease() = default;
    Lease(std::nullptr_t) {}
    template <std::derived_from<T> Body>
    Lease(const Handle<Body>& body) : body(body), count(body ? body->LeaseCount() : 0) {}

    Handle<T> ToHandle() const { return Get() ? body : nullptr; }
    T* Get() const { return body && body->LeaseCount() == count ? body.Get() : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    // Both raise NullReferenceError once the lease has ended.
    T& operator*() const { return *ToHandle(); }
    T* operator->() const { return &**this; }

private:
    Handle<T> body;
    std::uint64_t count = 0;
};

} // namespace Kovalt::inline ContentManager
