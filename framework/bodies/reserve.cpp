/*
 * Keeps bodies that are out of use so they can be handed out again instead of being created. Put
 * switches a body off and appends it, and TakeFirst scans from the front, withdraws the first
 * match and reactivates it. Prepare queues requests that one global coroutine works off, making
 * instances and passing them through Put. The pool, its root and the queue live in one global
 * ReserveState.
 */
#include "framework/bodies/reserve.h"

#include "base/utilities/delayed_access.h"
#include "base/utilities/scene_extensions.h"
#include "engine/core/console.h"
#include "engine/core/global.h"
#include "framework/routines/global_coroutine.h"

namespace Kovalt {
namespace {

using Body = Handle<ContextedBehaviour>;

constexpr float fillTimePerFrame = 1.f / 30;

struct PrepareRequest {
    // Templates last as long as the application.
    const ContextedBehaviour* source = nullptr;
    // The total wanted in the pool, not the number to add.
    int count = 0;
};

struct ReserveState {
    Handle<SceneObject> root;
    // Oldest first.
    std::vector<Body> pool;
    std::vector<PrepareRequest> prepareOrder;
};

ReserveState& State() {
    return Global<ReserveState>();
}

// Makes at least one of the missing instances. False when the time ran out before the last.
bool Fill(PrepareRequest request, DelayedAccess& timeIsUp) {
    // Counted anew on each call, since bodies may have come or gone between frames. With 5 wanted
    // and 3 pooled, 2 are made; a negative difference skips the loop.
    auto missing = request.count - std::ssize(Reserve::AllByReference(*request.source));
    while (missing > 0) {
        ContextedBehaviour& instance = request.source->Instantiate();
        instance.Join(*LiveContext::GlobalContext());
        Reserve::Put(dynamic_cast<IReserved&>(instance));
        // The count drops first, so the last instance returns true without asking for the time.
        if (--missing > 0 && timeIsUp.GetAccess())
            return false;
    }
    return true;
}

Routine PrepareLogic() {
    DelayedAccess timeIsUp(fillTimePerFrame);
    // Prepare may append while this routine is suspended, so the front is looked up anew in each
    // pass.
    std::vector<PrepareRequest>& requests = State().prepareOrder;
    while (!requests.empty()) {
        // A request that fails counts as done, so that it does not hold up the others.
        bool isDone = true;
        Console::Guard([&] { isDone = Fill(requests.front(), timeIsUp); });
        if (isDone)
            requests.erase(requests.begin());
        else
            co_yield NextStep;
    }
}

} // namespace

SceneObject& Reserve::Root() {
    ReserveState& state = State();
    // A lost root means a new one. The pool is emptied before its strays are destroyed, so the
    // loop walks a list that nothing else can change.
    if (!state.root) {
        state.root = SceneObject::Create("Reserved");
        for (const Body& stray : std::exchange(state.pool, {}))
            if (stray)
                stray->Object().Destroy();
    }
    return *state.root;
}

std::size_t Reserve::Count() {
    return State().pool.size();
}

void Reserve::Put(IReserved& item) {
    auto* const body = dynamic_cast<ContextedBehaviour*>(&item);
    if (!body)
        throw ArgumentError("Only ContextedBehaviour items can be reserved");
    SceneObject& object = body->Object();
    if (object.IsTemplate())
        throw InvalidOperationError("The template '" + object.name + "' cannot be reserved");
    // The flag is set before Rollout, so a repeated Put, even from within Rollout, neither rolls
    // out twice nor adds a duplicate.
    if (std::exchange(body->isPooled, true))
        return;

    Console::Guard([&] { item.Rollout(); });
    object.SetActive(false);
    // Root can empty the pool and destroy what was in it, so the body is added only after this
    // call.
    object.SetParent(&Root());
    Reset(object);
    // Raised here and in Withdraw, so a number noted during one use no longer fits later: 4 in
    // use, 5 pooled, 6 in use again.
    ++body->leaseCount;
    State().pool.emplace_back(body);
}

Body Reserve::TakeFirst(const Filter& accepts, const std::shared_ptr<LiveContext>& context) {
    const std::vector<Body>& pool = State().pool;
    for (std::size_t index = 0; index < pool.size(); ++index) {
        ContextedBehaviour* const body = pool[index].Get();
        if (!body || !accepts(*body))
            continue;
        // This erases from the vector being walked, which works because the loop returns in this
        // same pass.
        Withdraw(*body);
        body->Object().SetParent(nullptr);
        body->SetActive(true);
        if (context) {
            // A prepared instance is still in the global context, and would not join that anew.
            body->LeaveContext();
            body->Join(*context);
        }
        return body;
    }
    return {};
}

std::vector<Body> Reserve::AllByReference(const ContextedBehaviour& source) {
    std::vector<Body> instances;
    for (const Body& body : State().pool)
        if (body && body->Original().Get() == &source.Object())
            instances.push_back(body);
    return instances;
}

void Reserve::Prepare(const ContextedBehaviour& source, int count) {
    if (count <= 0 || !dynamic_cast<const IReserved*>(&source))
        return;
    if (!source.Object().IsTemplate())
        throw ArgumentError("Only a template can be prepared");

    ReserveState& state = State();
    const auto pending = std::ranges::find(state.prepareOrder, &source, &PrepareRequest::source);
    // Requests for one template merge into the larger: 3 and then 5 gives 5, and so does 5 and
    // then 3.
    if (pending != state.prepareOrder.end()) {
        pending->count = std::max(pending->count, count);
        return;
    }
    // Fetched before the request is queued. If it raised afterwards, the queue would hold a
    // request without a routine, and later calls would see more than one entry and start none.
    CoroutineCore& core = GlobalCoroutine::GetCore();
    state.prepareOrder.push_back({&source, count});
    // The routine lasts as long as there are requests.
    if (state.prepareOrder.size() == 1)
        core.Run(PrepareLogic());
}

void Reserve::Withdraw(ContextedBehaviour& body) {
    std::erase_if(State().pool, [&](const Body& pooled) { return pooled.Get() == &body; });
    body.isPooled = false;
    ++body.leaseCount;
}

} // namespace Kovalt
