#pragma once

#include "game/gameplay/gameplay_task.h"

#include <memory>
#include <utility>

namespace KMatchThree::inline Core {

// Exclusive access to a settled board between turns, for code outside the turn loop. The requester
// waits until the loop grants it, acts, and releases it by leaving the scope that owns it.
class ExternalTask final : public LevelGameplayTask {
public:
    enum class State : int { None = 0, Started = 1, Complete = 2 };

    ExternalTask() = default;
    ExternalTask(const ExternalTask&) = delete;
    ExternalTask& operator=(const ExternalTask&) = delete;
    // Releases it.
    ~ExternalTask() override { Dispose(); }

    std::string ToString() const override { return "ExternalTask"; }
    // Run by the gameplay alone: grants access, then ends in the step that finds it released.
    Routine Logic() override;

    // Ends in the first step in which access is granted.
    Routine WaitAccess();
    void Dispose() { state = State::Complete; }

    State GetState() const { return state; }

private:
    State state = State::None;
};

// Keeps a requested task in the frame of the routine that asked for it, and releases it however
// that routine ends: done, stopped or failed.
class [[nodiscard]] ExternalTaskLease {
public:
    explicit ExternalTaskLease(std::shared_ptr<ExternalTask> task) : task(std::move(task)) {}
    ExternalTaskLease(const ExternalTaskLease&) = delete;
    ExternalTaskLease& operator=(const ExternalTaskLease&) = delete;
    ~ExternalTaskLease() { Release(); }

    bool IsGranted() const { return task && task->GetState() == ExternalTask::State::Started; }
    // Lets the turn loop go on. A second call does nothing.
    void Release() {
        if (task)
            std::exchange(task, nullptr)->Dispose();
    }

private:
    std::shared_ptr<ExternalTask> task;
};

} // namespace KMatchThree::inline Core
