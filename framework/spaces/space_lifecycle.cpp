#include "base/utilities/type_discovery.h"
#include "engine/app/application.h"
#include "engine/core/global.h"
#include "engine/core/scope_exit.h"
#include "engine/scene/scene_object.h"
#include "framework/labels/ui_refresh.h"
#include "framework/routines/global_coroutine.h"
#include "framework/spaces/space.h"

#include <fmt/core.h>

namespace Kovalt::inline Spaces {
namespace {

using Catcher = Space::Callback<Space, bool>;

struct SpaceList {
    std::vector<std::shared_ptr<Space>> all;
    // One that is being called is empty.
    std::vector<std::shared_ptr<Catcher>> catchers;
    // Numbers the contexts that are made for spaces.
    int indexer = 0;
    Subscription atShutdown = Application::Instance().onShutdown.Subscribe([this] {
        Space::KillAll<Space>();
        catchers.clear();
    });
};

void CheckSpaceType(const Type& type) {
    if (!TypeOf<Space>().IsAssignableFrom(type))
        throw ArgumentError("Wrong Space type");
}

std::shared_ptr<Space> Construct(const Type& type, const std::shared_ptr<LiveContext>& context) {
    if (type.CanCreate())
        return type.Create<Space>();
    if (const std::array arguments{std::any(context)}; type.CanCreate(arguments))
        return type.Create<Space>(arguments);
    throw InvalidOperationError("Space creation is failed");
}

// A catcher may add catchers, and create spaces for the others to catch. One that throws is
// dropped.
void OfferToCatchers(const std::shared_ptr<Space>& space) {
    auto& catchers = Global<SpaceList>().catchers;
    for (const auto& slot : std::vector(catchers)) {
        Catcher catcher = std::exchange(*slot, {});
        if (!catcher)
            continue;
        bool isDone = true;
        Console::Guard([&] { isDone = catcher(space); });
        if (isDone)
            std::erase(catchers, slot);
        else
            *slot = std::move(catcher);
    }
}

} // namespace

std::vector<std::shared_ptr<Space>> Space::All() {
    return Global<SpaceList>().all;
}

std::shared_ptr<Space> Space::Find(const Type& spaceType) {
    for (const auto& space : Global<SpaceList>().all)
        if (spaceType.IsAssignableFrom(TypeOf(*space)))
            return space;
    return nullptr;
}

bool Space::AnyBusy() {
    return std::ranges::any_of(Global<SpaceList>().all, &Space::IsBusy);
}

std::shared_ptr<Space> Space::Create(const Type& spaceType, std::shared_ptr<LiveContext> context) {
    CheckSpaceType(spaceType);
    const auto space = Construct(spaceType, context);
    if (!context)
        context = LiveContext::Create(
            fmt::format("{} ({})", spaceType.Name(), ++Global<SpaceList>().indexer));
    space->SetContext(std::move(context));
    try {
        space->Open();
    } catch (...) {
        // A later Show must not find the half-made space.
        space->Destroy();
        throw;
    }
    OfferToCatchers(space);
    return space;
}

void Space::Open() {
    jobs = JobList(RegisterJobs());
    root = SceneObject::Create("ROOT: " + context->name);
    root->SetActive(false);
    Global<SpaceList>().all.push_back(shared_from_this());

    using enum CoroutineCore::Loop;
    for (const CoroutineCore::Loop loop : {Update, FixedUpdate, LateUpdate})
        GlobalCoroutine::Run(SpaceUpdate(loop), CoroutineOptions::Default, loop);

    Initialize();
    for (const auto& job : GetJobs<ICatchJob>())
        job->CatchInSpace(*this);
    if (auto* const listener = dynamic_cast<IUIRefresh*>(this))
        UIRefresh::Add({shared_from_this(), listener});
}

std::vector<std::shared_ptr<IJob>> Space::RegisterJobs() {
    std::vector<std::shared_ptr<IJob>> made;
    for (const Type* type : Utils::FindInheritorTypes<ISpaceJob>(true, true)) {
        const auto job = type->CanCreate() ? type->Create<IJob>() : nullptr;
        if (!job)
            continue;
        job->context = context;
        dynamic_cast<ISpaceJob&>(*job).space = weak_from_this();
        made.push_back(job);
    }
    return made;
}

void Space::Initialize() {
    context->SetArgument(time);
    context->SetArgument(std::shared_ptr<CoroutineCore>(shared_from_this(), &coroutine));
    coroutine.Run(time->Updating());
}

Routine Space::Creation() {
    co_yield Complete();
}

Routine Space::Prepare(const Type& spaceType, Callback<Space> onCreate) {
    return Preparing(&spaceType, std::move(onCreate));
}

Routine Space::Preparing(const Type* spaceType, Callback<Space> onCreate) {
    const auto space = Create(*spaceType);
    if (onCreate)
        onCreate(space);
    if (space->state != State::Alive)
        co_return;

    // Wrapped so that Destroy can end it with all that is nested in it. This costs no step.
    const auto build = std::make_shared<CoroutineCore::Routine>(
        space->Creation(), CoroutineOptions::Default, CoroutineCore::Loop::Update);
    space->building = build;
    {
        space->SetBusy(true);
        const ScopeExit done([&space] { space->SetBusy(false); });
        co_yield build;
    }
    if (auto* const listener = dynamic_cast<IUIRefresh*>(space.get());
        listener && space->IsActual())
        listener->Refresh();
}

Routine Space::Showing(const Type& spaceType, Callback<Space> onCreate) {
    return FindingOrPreparing(&spaceType, std::move(onCreate));
}

Routine Space::FindingOrPreparing(const Type* spaceType, Callback<Space> onCreate) {
    std::shared_ptr<Space> space = Find(*spaceType);
    if (space && !space->IsActual())
        std::exchange(space, nullptr)->Destroy();
    if (!space) {
        co_yield Prepare(*spaceType, [&](const std::shared_ptr<Space>& created) {
            space = created;
            if (onCreate)
                onCreate(created);
        });
    }
    if (space)
        space->SetEnabled(true);
}

void Space::Show(const Type& spaceType, Callback<Space> onCreate) {
    GlobalCoroutine::Run(Showing(spaceType, std::move(onCreate)));
}

void Space::Hide(const Type& spaceType) {
    CheckSpaceType(spaceType);
    if (const auto space = Find(spaceType))
        space->SetEnabled(false);
}

void Space::CatchSpace(Callback<Space, bool> filter) {
    if (filter && std::ranges::none_of(All(), std::ref(filter)))
        Global<SpaceList>().catchers.push_back(std::make_shared<Catcher>(std::move(filter)));
}

void Space::Destroy() {
    if (state != State::Alive)
        return;
    state = State::Dying;
    const auto self = shared_from_this();
    if (const auto* const listener = dynamic_cast<IUIRefresh*>(this))
        UIRefresh::Remove(listener);
    Console::Guard([this] { onDestroy.Raise(); });

    context->Destroy();
    coroutine.Clear();
    if (const auto build = building.lock())
        build->Destroy();
    busy = false;
    state = State::Destroyed;

    // What the dying items have left behind.
    for (const auto& entity : context->GetAll<GameEntity>())
        Console::Guard([&] { RemoveItem(*entity); });
    jobs.UnsubscribeAll();
    std::erase(Global<SpaceList>().all, self);
    if (root)
        root->Destroy();

    // A handler may hold the space.
    onPause.Clear();
    onUnpause.Clear();
    onDestroy.Clear();
    onAddItem.Clear();
}

} // namespace Kovalt::inline Spaces
