#pragma once

#include "framework/routines/coroutine_core.h"

#include <string>

namespace Kovalt::inline Coroutines {

// An endless step function that works through a queue of routines, one at a time.
class CoroutineThread final : public StepFunction {
public:
    explicit CoroutineThread(std::string name) : name(std::move(name)) {}

    // With Immediate the routine takes its first step now, ahead of its turn.
    void AddInQueue(Routine logic, CoroutineOptions options = CoroutineOptions::Run) {
        queue.push_back(CoroutineCore::Routine::Start(std::move(logic), options));
    }

    bool Step() override {
        if (queue.empty())
            return true;
        const auto current = queue.front();
        current->Update();
        if (current->IsComplete())
            std::erase(queue, current);
        return true;
    }

    void Drop() override { queue.clear(); }

    std::string name;

private:
    std::deque<std::shared_ptr<CoroutineCore::Routine>> queue;
};

} // namespace Kovalt::inline Coroutines
