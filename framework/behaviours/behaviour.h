#pragma once

#include "framework/behaviours/base_behaviour.h"
#include "framework/contexts/live_context.h"
#include "framework/jobs/self_update.h"

namespace Kovalt {

// How a behaviour is found.
struct ContextTag {
    std::string ID;
    // The launch registers it, even if its object has never been active.
    bool registerOnLaunch = false;
};

// An item of the registry of behaviours.
class IBehaviour : public virtual ILiveContexted {
public:
    virtual const ContextTag& GetContextTag() const = 0;
    virtual void OnRegister() = 0;
};

// A component that code finds by its class and ID, from its waking until it is killed or destroyed.
// For as long, one that is an IUIRefresh is refreshed and one that is an ISelfUpdate is updated.
class Behaviour : public BaseBehaviour, public virtual IBehaviour, public virtual IUpdatable {
public:
    template <class M>
    using Condition = LiveContext::Condition<M>;

    static constexpr int initializationOrder = -100;

    static void Describe(FieldTable<Behaviour>& table);

    // The registry.
    static LiveContext& BehaviourContext();
    // A second call changes nothing.
    static void Register(Behaviour& behaviour, bool initialize);
    static void Unregister(Behaviour& behaviour);
    // The launch step: registers all that ask for it, and only then initializes them.
    static void InitializeOnLoad();

    // Lookups go in the order of registration. M is a class of behaviours or any interface.
    template <class M>
    static Handle<M> Get() {
        return Find<M>({});
    }

    template <class M>
    static std::vector<Handle<M>> GetAll() {
        return FindAll<M>({});
    }

    template <class M>
    static Handle<M> GetByID(std::string_view id) {
        return Find<M>(HasID<M>(id));
    }

    template <class M>
    static std::vector<Handle<M>> GetAllByID(std::string_view id) {
        return FindAll<M>(HasID<M>(id));
    }

    template <class M>
    static Handle<M> Find(const Condition<M>& condition) {
        return BehaviourContext().Get<M>(condition).get();
    }

    template <class M>
    static std::vector<Handle<M>> FindAll(const Condition<M>& condition) {
        std::vector<Handle<M>> found;
        for (const std::shared_ptr<M>& match : BehaviourContext().GetAll<M>(condition))
            found.push_back(match.get());
        return found;
    }

    const ContextTag& GetContextTag() const final { return contextTag; }
    std::shared_ptr<LiveContext> Context() const final { return context.lock(); }
    void SetContext(const std::shared_ptr<LiveContext>& value) final { context = value; }
    bool EqualContent(const ILiveContexted& item) const final { return &item == this; }
    virtual bool IsVisible() const { return IsActiveAndEnabled(); }

    bool IsReadyForUpdate() const final { return IsActiveAndEnabled(); }
    void SetReadyForUpdate(bool ready) final { SetEnabled(ready); }
    void MakeUnupdated() final { SetUpdateID(-1); }

    // Comes with the waking, which in the first scene is before the launch. With registerOnLaunch
    // it comes in the launch step instead, or once more if the object has woken by then.
    void Initialize() override {}
    void OnRegister() override {}
    // Unregisters and destroys the component. Its object stays.
    void Kill() final;

    ContextTag contextTag;

protected:
    // An override calls this one.
    void Awake() override;
    // Once, when it is killed or destroyed. It has left the registry by then.
    virtual void OnKill() {}

private:
    template <class M>
    static Condition<M> HasID(std::string_view id) {
        return [id](M& item) { return dynamic_cast<IBehaviour&>(item).GetContextTag().ID == id; };
    }

    void OnDestroy() final { Retire(); }
    void Retire();

    std::weak_ptr<LiveContext> context;
    bool killed = false;
};

// A behaviour on a canvas.
class UIBehaviour : public Behaviour {};

} // namespace Kovalt
