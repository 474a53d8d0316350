/*
 * Starts and stops routines on a given core or the global one, joins several routines into one,
 * and hands work from other threads to the main thread. For the hand-over, the core's SingleCall
 * receives a closure that owns a token, and a waiting thread polls a weak pointer until the token
 * is gone.
 */
#include "framework/routines/coroutine_extensions.h"

#include "base/utilities/main_thread.h"
#include "engine/core/console.h"
#include "engine/time/clock.h"
#include "framework/routines/global_coroutine.h"

namespace Kovalt::inline Coroutines::inline CoroutineExtensions {
namespace {

CoroutineCore& OrGlobal(CoroutineCore* core) {
    // Before the launch GetCore raises NullReferenceError, so a call that leaves out its core can
    // fail here.
    return core ? *core : GlobalCoroutine::GetCore();
}

// Work that is handed to the main thread holds a token. However that work ends, the token goes
// with it, so the thread that waits is never left hanging.
using WorkToken = std::shared_ptr<const void>;

void SleepUntilGone(const std::weak_ptr<const void>& token) {
    // The pointer that lock returns dies with the test, so this thread does not keep the token
    // alive while it sleeps.
    while (token.lock())
        Clock::Current().Sleep(TimeSpan::FromMilliseconds(3));
}

} // namespace

RunningRoutine Run(Routine logic, CoroutineCore* core, CoroutineOptions options,
                   CoroutineCore::Loop loop, int order) {
    return OrGlobal(core).Run(std::move(logic), options, loop, order);
}

void Stop(Routine logic, CoroutineCore* core) {
    if (core)
        core->Stop(std::move(logic));
    else
        GlobalCoroutine::Stop(std::move(logic));
}

Routine Parallel(std::vector<Routine> logics) {
    std::vector<std::shared_ptr<CoroutineCore::Routine>> running;
    running.reserve(logics.size());
    for (Routine& logic : logics)
        running.push_back(
            CoroutineCore::Routine::Start(std::move(logic), CoroutineOptions::Default));

    while (!running.empty()) {
        // Finished routines go before the update, so none is updated once complete. If the last
        // one completes in pass 5, pass 6 empties the list but still yields, and the loop ends in
        // the step after that.
        std::erase_if(running, [](const auto& routine) { return routine->IsComplete(); });
        for (const auto& routine : running)
            routine->Update();
        co_yield NextStep;
    }
}

Routine CoroutineConsistently(std::vector<Routine> logics) {
    for (Routine& logic : logics)
        co_yield std::move(logic);
}

Routine ContinueWith(Routine current, Routine next) {
    co_yield std::move(current);
    co_yield std::move(next);
}

Routine ContinueWith(Routine current, std::function<void()> next) {
    co_yield std::move(current);
    if (next)
        next();
}

void RunInMainThread(std::function<void()> action, CoroutineCore* core, bool wait) {
    if (Utils::IsMainThread()) {
        action();
        return;
    }
    WorkToken token = std::make_shared<char>();
    const std::weak_ptr<const void> watch = token;
    // The token is moved, not copied: a copy kept in this frame would make the wait below endless.
    OrGlobal(core).SingleCall([action = std::move(action), token = std::move(token)] { action(); });
    if (wait)
        SleepUntilGone(watch);
}

void RunInMainThread(Routine logic, CoroutineCore* core, bool skipFrames) {
    const CoroutineOptions options =
        CoroutineOptions::Complete |
        (skipFrames ? CoroutineOptions::SkipFrames : CoroutineOptions{});
    if (Utils::IsMainThread()) {
        Console::Error("It is already the main thread");
        Run(std::move(logic), core, options);
        return;
    }
    WorkToken token = std::make_shared<char>();
    const std::weak_ptr<const void> watch = token;
    // The appended function does nothing when called. It is there to own the token until the
    // routine is over or dropped.
    OrGlobal(core).SingleCall([=, work = ContinueWith(std::move(logic), [token = std::move(token)] {
                                  })] { Run(work, core, options); });
    SleepUntilGone(watch);
}

} // namespace Kovalt::inline Coroutines::inline CoroutineExtensions
