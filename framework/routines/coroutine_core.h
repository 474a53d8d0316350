#pragma once

#include "base/utilities/routine.h"
#include "engine/core/flags.h"

#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace Kovalt::inline Coroutines {

// How a routine runs. Those nested in it inherit the options.
enum class CoroutineOptions {
    // Has no effect of its own.
    Run = 1,
    // The whole routine in one step. It must not wait for engine time, which stands still
    // meanwhile.
    Complete = 2,
    // Nested routines take as many steps at once as fit into 0.05 s of real time.
    SkipFrames = 4,
    // The first step is taken at the start, not in the next pass.
    Immediate = 8,
    Default = Run | Immediate,
};
void EnableFlags(CoroutineOptions);

class RunningRoutine;

// Steps the routines that were started on it, each once in every pass of its phase.
//
// Starts and stops that are asked for during a pass take effect at its end. A routine that is
// stopped loses its frame, and with it its scope guards, whoever still holds a handle.
class CoroutineCore {
public:
    enum class Loop { Update = 0, FixedUpdate = 1, LateUpdate = 2 };
    class Routine;

    CoroutineCore() = default;
    CoroutineCore(const CoroutineCore&) = delete;
    CoroutineCore& operator=(const CoroutineCore&) = delete;
    ~CoroutineCore() { Clear(); }

    // A pass steps its routines by ascending order, and those of one order as they were started.
    RunningRoutine Run(Kovalt::Routine logic, CoroutineOptions options = CoroutineOptions::Default,
                       Loop loop = Loop::Update, int order = 0);
    RunningRoutine RunConsistently(std::vector<Kovalt::Routine> logics);
    RunningRoutine RunParallel(std::vector<Kovalt::Routine> logics);
    // Takes what Run returned, or the logic that it was given.
    void Stop(Kovalt::Routine logic);
    // Ends every routine and forgets all waiting work. During a pass no further one is stepped.
    void Clear();

    // Calls the action as the next pass of any phase begins. Any thread may ask.
    void SingleCall(std::function<void()> action);

    // One pass. The caller keeps the core's owner alive meanwhile.
    void Update(Loop loop);

    // How many routines are running, nested ones aside.
    std::size_t Count() const;

    bool enable = true;
    // No pass runs while an authoring tool only shows the game.
    bool playModeOnly = true;

private:
    // One thing that waits for the end of the pass.
    struct Change {
        std::shared_ptr<Routine> start;
        std::shared_ptr<Routine> release;
        Kovalt::Routine stop;
    };

    void DrainSingleCalls();
    void Register(std::shared_ptr<Routine> routine);
    void ApplyDeferred();
    void RemoveComplete();

    // In the order of a pass. It does not change while one runs.
    std::vector<std::shared_ptr<Routine>> routines;
    std::deque<Change> deferred;
    int passDepth = 0;
    // Tells a routine that was started before a Clear from one started after it.
    int clearCount = 0;

    std::mutex singleCallLock;
    std::deque<std::function<void()>> singleCallEvents;
};

// A started routine with the one nested in it. A routine that it yields always costs it a step:
// it goes on, at the earliest, in its next.
class CoroutineCore::Routine final : public StepFunction {
public:
    // With Immediate it takes its first step before this returns.
    static std::shared_ptr<Routine> Start(Kovalt::Routine logic, CoroutineOptions options,
                                          Loop loop = Loop::Update);

    Routine(Kovalt::Routine logic, CoroutineOptions options, Loop loop);
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() override { Release(); }

    // Exactly one step. What it throws is logged and ends this routine alone.
    void Update();
    // One step, or with SkipFrames as many as there is time for.
    bool Step() override;
    bool IsComplete() const { return isComplete; }
    // Steps it to its end at once.
    void Complete();
    // Ends it. In mid-step its frames last until that step returns.
    void Destroy();

private:
    friend class CoroutineCore;

    void TakeStep();
    void Release();

    Kovalt::Routine logic;
    std::shared_ptr<Routine> instruction;
    CoroutineOptions options;
    Loop loop;
    int order = 0;
    bool isComplete = false;
    bool isStepping = false;
};

// A handle on a routine that was started. It may have ended inside Run already, so the handle has
// no truth value: ask IsRunning. Dropping the handle does not stop the routine.
class RunningRoutine {
public:
    RunningRoutine() = default;
    explicit RunningRoutine(std::shared_ptr<CoroutineCore::Routine> routine)
        : routine(std::move(routine)) {}

    bool IsRunning() const { return routine && !routine->IsComplete(); }
    CoroutineCore::Routine* Get() const { return routine.get(); }
    // For Stop. Yielding it steps it a second time in each pass.
    operator Routine() const { return routine; }

private:
    std::shared_ptr<CoroutineCore::Routine> routine;
};

} // namespace Kovalt::inline Coroutines
