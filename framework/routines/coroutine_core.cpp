/*
 * Steps started routines once per pass of their phase and frees their frames when they end. Run
 * starts a routine and registers it by order; Update runs the queued single calls, then steps the
 * routines of its phase. While passDepth is above zero the list must stay fixed, so starts, stops
 * and releases go to `deferred`, and ApplyDeferred carries them out after the outermost pass.
 * Within a routine, TakeStep steps the nested routine first and returns to the outer one when that
 * has ended.
 */
#include "framework/routines/coroutine_core.h"

#include "base/utilities/delayed_access.h"
#include "base/utilities/extensions_other.h"
#include "base/utilities/routine_extensions.h"
#include "engine/core/console.h"
#include "engine/core/global.h"
#include "engine/platform/platform.h"
#include "framework/routines/coroutine_extensions.h"

#include <algorithm>

namespace Kovalt::inline Coroutines {
namespace {

struct SkipFramesGate {
    DelayedAccess access{.05f};
};

Routine Cover(std::shared_ptr<const AddressRequest> request) {
    while (!request->IsDone())
        co_yield NextStep;
}

// What a step has asked to wait for, if anything.
Routine Awaited(const Yielded& yielded) {
    // A null request gives an empty routine, so nothing is awaited and the routine goes on in its
    // next step.
    if (const auto* request = std::any_cast<std::shared_ptr<const AddressRequest>>(&yielded.value))
        return *request ? Cover(*request) : Routine();
    return yielded.routine;
}

} // namespace

RunningRoutine CoroutineCore::Run(Kovalt::Routine logic, CoroutineOptions options, Loop loop,
                                  int order) {
    const int clearCountAtStart = clearCount;
    const auto routine = Routine::Start(std::move(logic), options, loop);
    routine->order = order;
    // An immediate first step runs before the routine is in the core's lists, so a Clear called in
    // it could not reach the routine. The changed count shows that this happened.
    if (clearCount != clearCountAtStart)
        routine->Destroy();
    if (!routine->isComplete)
        Register(routine);
    return RunningRoutine(routine);
}

RunningRoutine CoroutineCore::RunConsistently(std::vector<Kovalt::Routine> logics) {
    return Run(CoroutineConsistently(std::move(logics)));
}

RunningRoutine CoroutineCore::RunParallel(std::vector<Kovalt::Routine> logics) {
    return Run(Parallel(std::move(logics)));
}

void CoroutineCore::Stop(Kovalt::Routine logic) {
    if (!logic)
        return;
    if (passDepth > 0) {
        deferred.push_back({.stop = std::move(logic)});
        return;
    }
    // Freeing a frame runs its guards, which may start and stop other routines.
    for (const auto& routine : std::vector(routines))
        if (routine.get() == logic.Get() || routine->logic == logic)
            routine->Destroy();
    RemoveComplete();
}

void CoroutineCore::Clear() {
    ++clearCount;
    // Also gathers starts not yet registered and releases left from an earlier Clear, since
    // emptying `deferred` would lose them.
    std::vector<std::shared_ptr<Routine>> ended = routines;
    for (const Change& change : std::exchange(deferred, {}))
        if (change.start || change.release)
            ended.push_back(change.start ? change.start : change.release);
    {
        const std::scoped_lock lock(singleCallLock);
        singleCallEvents.clear();
    }

    for (const auto& routine : ended) {
        routine->isComplete = true;
        if (passDepth > 0)
            deferred.push_back({.release = routine});
    }
    if (passDepth > 0)
        return;
    // Emptied before the frames are freed, so that a routine started by a guard enters a fresh
    // list and stays.
    routines.clear();
    for (const auto& routine : ended)
        routine->Destroy();
}

void CoroutineCore::SingleCall(std::function<void()> action) {
    const std::scoped_lock lock(singleCallLock);
    singleCallEvents.push_back(std::move(action));
}

void CoroutineCore::Update(Loop loop) {
    if (!enable || (playModeOnly && !Platform::Current().Info().isPlaying))
        return;
    DrainSingleCalls();

    ++passDepth;
    for (const auto& routine : routines)
        if (routine->loop == loop)
            routine->Update();
    if (--passDepth == 0)
        ApplyDeferred();
}

std::size_t CoroutineCore::Count() const {
    const auto isRunning = [](const auto& routine) { return routine && !routine->isComplete; };
    return std::ranges::count_if(routines, isRunning) +
           std::ranges::count_if(deferred, isRunning, &Change::start);
}

void CoroutineCore::DrainSingleCalls() {
    // The lock is open while an action runs, so the action may call SingleCall itself; what it
    // adds is still called in this loop.
    for (std::unique_lock lock(singleCallLock); !singleCallEvents.empty(); lock.lock()) {
        const std::function<void()> action = std::move(singleCallEvents.front());
        singleCallEvents.pop_front();
        lock.unlock();
        Console::Guard(action);
    }
}

void CoroutineCore::Register(std::shared_ptr<Routine> routine) {
    if (passDepth > 0) {
        deferred.push_back({.start = std::move(routine)});
        return;
    }
    // upper_bound places a routine after those of equal order: among orders 0, 0, 5 a new 0 goes
    // in third.
    const auto place = std::ranges::upper_bound(routines, routine->order, {}, &Routine::order);
    routines.insert(place, std::move(routine));
}

void CoroutineCore::ApplyDeferred() {
    while (!deferred.empty()) {
        // Changes are carried out in the order they were asked for, so a routine started and then
        // stopped in one pass is registered first and then found by Stop.
        Change change = std::move(deferred.front());
        deferred.pop_front();
        if (change.start)
            Register(std::move(change.start));
        else if (change.release)
            change.release->Destroy();
        else
            Stop(std::move(change.stop));
    }
    RemoveComplete();
}

void CoroutineCore::RemoveComplete() {
    std::erase_if(routines, [](const auto& routine) { return routine->isComplete; });
}

std::shared_ptr<CoroutineCore::Routine>
CoroutineCore::Routine::Start(Kovalt::Routine logic, CoroutineOptions options, Loop loop) {
    const auto routine = std::make_shared<Routine>(std::move(logic), options, loop);
    if (OverlapFlag(options, CoroutineOptions::Immediate))
        routine->Update();
    return routine;
}

CoroutineCore::Routine::Routine(Kovalt::Routine logic, CoroutineOptions options, Loop loop)
    : logic(OverlapFlag(options, CoroutineOptions::Complete)
                ? Extensions::Complete(std::move(logic))
                : std::move(logic)),
      options(options),
      loop(loop) {}

void CoroutineCore::Routine::Update() {
    // A routine may force a pass of its own core, in which it is then passed over.
    if (isComplete || isStepping)
        return;
    isStepping = true;
    if (!Console::Guard([this] { TakeStep(); }))
        isComplete = true;
    isStepping = false;
    if (isComplete)
        Release();
}

bool CoroutineCore::Routine::Step() {
    Update();
    if (OverlapFlag(options, CoroutineOptions::SkipFrames))
        while (!isComplete && !Global<SkipFramesGate>().access.GetAccess())
            Update();
    return !isComplete;
}

void CoroutineCore::Routine::Complete() {
    // A routine that completes itself in mid-step would make no progress, as Update passes it
    // over, and the loop would not end.
    while (!isStepping && Step()) {
    }
}

void CoroutineCore::Routine::Destroy() {
    isComplete = true;
    if (!isStepping)
        Release();
}

void CoroutineCore::Routine::TakeStep() {
    // When the nested routine ends in this step, the outer one goes on in the same step. With
    // Immediate, a nested routine with a single co_yield NextStep takes its first step as the
    // outer one yields it and its last in the outer one's next step, which then continues.
    if (instruction && instruction->Step())
        return;
    instruction = nullptr;
    // The nested routine's step may have destroyed this one.
    if (isComplete || !logic.Step()) {
        isComplete = true;
        return;
    }
    if (Kovalt::Routine awaited = Awaited(logic.Current()); awaited && !isComplete)
        instruction = Start(std::move(awaited), options, loop);
}

void CoroutineCore::Routine::Release() {
    // A guard in one of the frames may hold the last reference to this routine.
    const Kovalt::Routine own = std::exchange(logic, {});
    // The nested routine is freed before the outer frame. Both fields are empty by then, so a
    // further Release, such as the destructor's, finds nothing left to free.
    if (const auto nested = std::exchange(instruction, nullptr))
        nested->Destroy();
    own.Drop();
}

} // namespace Kovalt::inline Coroutines
