#pragma once

#include "base/serialization/serializable.h"
#include "base/utilities/k_random.h"
#include "base/utilities/shared_from.h"
#include "framework/contexts/live_context.h"
#include "framework/jobs/self_update.h"
#include "framework/spaces/space_time.h"
#include "framework/storage/storage_element.h"

namespace Kovalt::inline Spaces {

class Space;

} // namespace Kovalt::inline Spaces

namespace Kovalt {

class GameEntity;

// A small object that adds something to one entity, and must not outlive it.
class Module {
public:
    virtual ~Module() = default;

    template <std::derived_from<Module> M>
    static std::unique_ptr<M> Emit(GameEntity& entity) {
        auto module = std::make_unique<M>();
        module->gameEntity = &entity;
        return module;
    }

    // Raises NullReferenceError unless it was emitted, and so also in a constructor.
    GameEntity& Entity() const;

private:
    GameEntity* gameEntity = nullptr;
};

// The base of everything in the game's world that is not a scene behaviour. An entity is owned by
// shared_ptr, lives in a context and usually in a space, and is killed once. Killed is not freed.
//
// A subclass that is an ISelfUpdate, an ICastable or an IUIRefresh is served as one while it is in
// a space. One that is an ISerializableID has its ID stored.
class GameEntity : public std::enable_shared_from_this<GameEntity>,
                   public virtual ILiveContexted,
                   public virtual ISerializable,
                   public virtual IUpdatable,
                   public IStorageElementExtraData {
public:
    // In no space and no context.
    template <std::derived_from<GameEntity> M>
    static std::shared_ptr<M> New() {
        return std::make_shared<M>();
    }

    // The links up are weak. Each Require raises NullReferenceError in place of giving null.
    std::shared_ptr<LiveContext> Context() const final { return context.lock(); }
    std::shared_ptr<LiveContext> RequireContext() const;
    void SetContext(const std::shared_ptr<LiveContext>& value) final { context = value; }
    std::shared_ptr<Space> GetSpace() const { return space.lock(); }
    std::shared_ptr<Space> RequireSpace() const;
    // Only sets the link, for whoever adds or removes entities in place of the space.
    void SetSpace(const std::shared_ptr<Space>& value);
    // The clock of its space, which it keeps when that is destroyed. Raises NullReferenceError when
    // it is in none.
    SpaceTime& Time() const;

    // Made on first use, by one draw from the main generator.
    KRandom& Random() const;
    void SetRandom(KRandom value) { random = value; }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsReadyForUpdate() const final { return enabled; }
    void SetReadyForUpdate(bool ready) final { SetEnabled(ready); }

    // Leaves its space and its context, raises onKill and calls OnKill; only then it counts as
    // killed. A call from one of these steps does nothing, and what they throw is logged.
    void Kill() final;
    bool IsAlive() const { return !isKilled; }

    // The entity that it was made from, if its maker has said so.
    std::shared_ptr<GameEntity> Original() const { return original.lock(); }
    void SetOriginal(const std::shared_ptr<GameEntity>& value) { original = value; }
    bool EqualContent(const ILiveContexted& item) const override;
    // Whether it is the default item of its storage.
    bool IsDefault() const;

    template <std::derived_from<Module> M>
    M& AddModule() {
        return static_cast<M&>(*modules.emplace_back(Module::Emit<M>(*this)));
    }

    // The first M, or null.
    template <class M>
    M* GetModule() const {
        for (const auto& module : modules)
            if (M* const match = dynamic_cast<M*>(module.get()))
                return match;
        return nullptr;
    }

    template <class M>
    bool SetupMobule(M*& module) const {
        module = GetModule<M>();
        return module != nullptr;
    }

    void Initialize() override {}
    virtual void Create() { Complete(); }
    virtual void Complete() {}
    // An override of either calls the one it overrides. Leaving must bear being called twice.
    virtual void OnAddToSpace(Space& space);
    virtual void OnRemoveFromSpace(Space& space);

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;
    // It shows the seed, and so makes the generator.
    virtual std::string ToString() const;

    std::string name;
    // A kill drops the handlers of all four, which therefore may hold the entity.
    Event<> onKill;
    // Only physical items raise it.
    Event<> onRemoveFromSpace;
    Event<GameEntity&> onAddChild;
    Event<GameEntity&> onRemoveChild;

protected:
    GameEntity() = default;

    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnKill() {}

private:
    std::weak_ptr<LiveContext> context;
    std::weak_ptr<Space> space;
    std::shared_ptr<SpaceTime> time;
    std::weak_ptr<GameEntity> original;
    mutable std::optional<KRandom> random;
    std::vector<std::unique_ptr<Module>> modules;
    bool enabled = false;
    bool isDying = false;
    bool isKilled = false;
};

// Whether a reference is set and its entity is not killed.
inline bool Exists(const GameEntity* entity) {
    return entity && entity->IsAlive();
}

template <std::derived_from<GameEntity> M>
bool Exists(const std::shared_ptr<M>& entity) {
    return Exists(entity.get());
}

template <std::derived_from<GameEntity> M>
bool Exists(const std::weak_ptr<M>& entity) {
    return Exists(entity.lock());
}

} // namespace Kovalt
