#include "base/utilities/routine_extensions.h"

#include "engine/core/errors.h"
#include "engine/core/scope_exit.h"

namespace Kovalt::inline Extensions::inline ExtensionsIEnumerator {
namespace CollectionDetail {
namespace {

// Steps a routine and shows what it yields to a filter.
class Wrapper final : public StepFunction {
public:
    Wrapper(Routine routine, Nested nested, StepFilter filter)
        : running{std::move(routine)}, nested(nested), filter(std::move(filter)) {}
    Wrapper(const Wrapper&) = delete;
    Wrapper& operator=(const Wrapper&) = delete;
    ~Wrapper() override {
        // A vector would free the outermost first.
        current = {};
        while (!running.empty())
            running.pop_back();
    }

    bool Step() override {
        if (isExecuting)
            throw InvalidOperationError("A routine cannot step itself");

        isExecuting = true;
        bool hasYielded = false;
        const ScopeExit endOfStep([&] {
            isExecuting = false;
            if (!hasYielded)
                Drop();
        });
        while (!hasYielded && !isDropped && !running.empty())
            hasYielded = StepInnermost() && !isDropped;
        return hasYielded;
    }

    const Yielded& Current() const override { return current; }

    void Drop() override {
        isDropped = true;
        // The routine that is executing may still refer to the frames around it.
        if (isExecuting)
            return;
        current = {};
        // Taken out first, since what a dropped frame sets off may drop this wrapper again.
        for (auto dropped = std::exchange(running, {}); !dropped.empty(); dropped.pop_back())
            dropped.back().Drop();
    }

private:
    // True when the wrapper is to yield `current`.
    bool StepInnermost() {
        current = {};
        if (!running.back().Step()) {
            running.pop_back();
            return !running.empty() && filter(current);
        }

        current = running.back().Current();
        if (!current.routine || nested == Nested::PassOn)
            return filter(current);
        running.push_back(current.routine);
        return false;
    }

    // The wrapped routine, then each one that the one before it waits for.
    std::vector<Routine> running;
    Nested nested;
    StepFilter filter;
    Yielded current;
    bool isExecuting = false;
    bool isDropped = false;
};

} // namespace

Routine Wrap(Routine routine, Nested nested, StepFilter filter) {
    return std::make_shared<Wrapper>(std::move(routine), nested, std::move(filter));
}

} // namespace CollectionDetail

Routine Complete(Routine routine, std::optional<DelayedAccess> delayedAccess) {
    using namespace CollectionDetail;
    return Wrap(std::move(routine), Nested::RunInPlace, [delayedAccess](Yielded& yielded) mutable {
        yielded = {};
        return delayedAccess && delayedAccess->GetAccess();
    });
}

} // namespace Kovalt::inline Extensions::inline ExtensionsIEnumerator
