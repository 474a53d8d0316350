#pragma once

#include "framework/controls/clickables.h"
#include "framework/jobs/job_list.h"
#include "framework/routines/coroutine_core.h"
#include "framework/spaces/game_entity.h"

namespace Kovalt::inline Spaces {

// A world of its own, such as one run of a level: entities in a context, with their own routines,
// clock, jobs and scene root. While it is enabled it makes a pass in each phase of a frame, in
// which its routines of that phase step and all its update jobs run.
//
// A subclass is registered with Space as its parent, and is made by Create or Show only.
class Space : public std::enable_shared_from_this<Space>,
              public ILiveContextHolder,
              public virtual ISerializable {
public:
    template <class M, class Result = void>
    using Callback = std::type_identity_t<std::function<Result(const std::shared_ptr<M>&)>>;

    // Those not destroyed, in the order of their creation. It is a copy.
    static std::vector<std::shared_ptr<Space>> All();
    // The first M among them, or null.
    template <std::derived_from<Space> M>
    static std::shared_ptr<M> Find() {
        return std::dynamic_pointer_cast<M>(Find(TypeOf<M>()));
    }
    static std::shared_ptr<Space> Find(const Type& spaceType);
    // Whether some space is being built.
    static bool AnyBusy();

    // A disabled space that is not built yet, in a new context unless one is given. A class without
    // a plain constructor is passed `context`. Raises ArgumentError for a type that is no space.
    static std::shared_ptr<Space> Create(const Type& spaceType,
                                         std::shared_ptr<LiveContext> context = nullptr);
    template <std::derived_from<Space> M>
    static std::shared_ptr<M> Create(std::shared_ptr<LiveContext> context = nullptr) {
        return std::dynamic_pointer_cast<M>(Create(TypeOf<M>(), std::move(context)));
    }

    // Creates a space, passes it to `onCreate`, and builds it. Destroying the space ends the build.
    static Routine Prepare(const Type& spaceType, Callback<Space> onCreate = {});
    // Enables the space of that class, which is prepared first when there is none.
    static Routine Showing(const Type& spaceType, Callback<Space> onCreate = {});
    // Runs Showing on the global core.
    static void Show(const Type& spaceType, Callback<Space> onCreate = {});
    template <std::derived_from<Space> T>
    static void Show(Callback<T> onCreate = {}) {
        Show(TypeOf<T>(), [onCreate = std::move(onCreate)](const auto& space) {
            if (onCreate)
                onCreate(std::dynamic_pointer_cast<T>(space));
        });
    }
    // Disables the first space of that class.
    static void Hide(const Type& spaceType);
    template <std::derived_from<Space> T>
    static void KillAll() {
        for (const auto& space : All())
            if (dynamic_cast<T*>(space.get()))
                space->Destroy();
    }

    // Offers the filter each space that exists or is created later, until it gives true. A new one
    // is offered before it is built. An empty filter takes the first.
    static void CatchSpace(Callback<Space, bool> filter);
    template <std::derived_from<Space> M>
    static void CatchSpace(Callback<M, bool> filter) {
        CatchSpace([filter = std::move(filter)](const auto& space) {
            const auto match = std::dynamic_pointer_cast<M>(space);
            return match && (!filter || filter(match));
        });
    }
    // Hands the action the first M that exists or is created later.
    template <std::derived_from<Space> M>
    static void BlindCatchSpace(Callback<M> action) {
        CatchSpace<M>([action = std::move(action)](const auto& space) {
            action(space);
            return true;
        });
    }

    // Never null once the space is created. Among its arguments are the space, as a Space and as
    // its own class, its SpaceTime and its CoroutineCore.
    std::shared_ptr<LiveContext> GetContext() const final { return context; }
    void SetContext(std::shared_ptr<LiveContext> value);
    // The parent of its entities' bodies, active while the space is enabled.
    Handle<SceneObject> Root() const { return root; }

    // Enables the entity, even in a disabled space. One that is here already or killed is left
    // alone, and one that comes after the space's destruction is killed.
    void AddItem(std::shared_ptr<GameEntity> entity);
    // Takes one of its own entities out without killing it.
    void RemoveItem(GameEntity& entity);

    void Subscribe(const std::shared_ptr<IJobSubscriber>& subscriber) {
        jobs.Subscribe(subscriber);
    }
    template <class J>
    void Subscribe(const std::shared_ptr<IJobSubscriber>& subscriber) {
        jobs.Subscribe<J>(subscriber);
    }
    void Unsubscribe(const IJobSubscriber& subscriber) { jobs.Unsubscribe(subscriber); }
    template <class M>
    std::shared_ptr<M> GetJob() const {
        return jobs.GetJob<M>();
    }
    template <class M>
    std::vector<std::shared_ptr<M>> GetJobs() const {
        return jobs.GetJobs<M>();
    }

    // A scale is never negative. It also applies to physics that the framework steps.
    void SetTimeScale(float scale);
    // Moves the scale there by `speed` a second of real time. A later call redirects the change.
    void SetTimeScaleSmooth(float scale, float speed);
    bool TimeScaleChanging() const { return timeScaleChangingLogic.IsRunning(); }
    void Pause();
    void Unpause();

    bool IsEnabled() const { return enabled; }
    // Disabling takes the enabled entities along, and enabling brings exactly those back. A
    // destroyed space stays as it is.
    void SetEnabled(bool value);
    bool IsBusy() const { return busy; }
    void SetBusy(bool value) { busy = value; }
    virtual bool IsActual() const { return state == State::Alive; }

    // Kills its items, ends its routines and its build, and destroys its root. Anyone may call it,
    // and more than once: the space stays in memory until its passes have all come round again.
    virtual void Destroy();

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    const std::shared_ptr<SpaceTime> time = std::make_shared<SpaceTime>();
    CoroutineCore coroutine;
    Clickables clickables;
    KRandom random;

    Event<> onPause;
    Event<> onUnpause;
    Event<> onDestroy;
    Event<const std::shared_ptr<GameEntity>&> onAddItem;

protected:
    Space() = default;

    // Builds the content. It runs where Prepare does, which is not on the space's own core.
    virtual Routine Complete() = 0;
    virtual Routine Creation();
    // One of every registered ISpaceJob.
    virtual std::vector<std::shared_ptr<IJob>> RegisterJobs();
    // An override of these three calls the one it overrides.
    virtual void Initialize();
    virtual void OnEnable();
    virtual void OnDisable();
    // At the end of every pass.
    virtual void OnUpdate() {}

private:
    enum class State { Alive, Dying, Destroyed };

    static Routine Preparing(const Type* spaceType, Callback<Space> onCreate);
    static Routine FindingOrPreparing(const Type* spaceType, Callback<Space> onCreate);

    void Open();
    Routine SpaceUpdate(CoroutineCore::Loop loop);
    Routine TimeScaleChangingLogic();

    std::shared_ptr<LiveContext> context;
    JobList jobs;
    Handle<SceneObject> root;
    std::vector<std::weak_ptr<GameEntity>> enabledCache;
    std::weak_ptr<CoroutineCore::Routine> building;
    RunningRoutine timeScaleChangingLogic;
    float targetTimeScale = 1;
    float timeScaleChangingSpeed = 3;
    State state = State::Alive;
    bool enabled = false;
    bool busy = false;
};

} // namespace Kovalt::inline Spaces
