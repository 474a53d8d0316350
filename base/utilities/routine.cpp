/*
 * Runs coroutines a step at a time behind shared handles. Routine::Step forwards to its step
 * function; a Coroutine resumes its frame, which runs to the next yield and leaves the result in
 * its promise for Current. A drop during a step only sets a flag, and the frame is freed once that
 * step returns.
 */
#include "base/utilities/routine.h"

#include "engine/core/errors.h"

namespace Kovalt::inline Utilities {

const Yielded& StepFunction::Current() const {
    static const Yielded nothing;
    return nothing;
}

// Owns the frame of a coroutine.
class Routine::Coroutine final : public StepFunction {
public:
    using Frame = std::coroutine_handle<promise_type>;

    explicit Coroutine(Frame frame) : frame(frame) {}
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() override { Free(); }

    bool Step() override {
        if (!frame)
            return false;
        // Resuming a coroutine that is not suspended is undefined behaviour.
        if (isExecuting)
            throw InvalidOperationError("A routine cannot step itself");

        isExecuting = true;
        // A yield sets only the routine or the value, and NextStep sets neither, so the last
        // result must be cleared first.
        frame.promise().current = {};
        frame.resume();
        isExecuting = false;
        if (!frame.done() && !isDropped)
            return true;

        // The error lives in the promise, which Free destroys, so it is copied out first.
        const std::exception_ptr error = frame.promise().error;
        Free();
        if (error)
            std::rethrow_exception(error);
        return false;
    }

    const Yielded& Current() const override {
        return frame ? frame.promise().current : StepFunction::Current();
    }

    void Drop() override {
        isDropped = true;
        if (!isExecuting)
            Free();
    }

private:
    void Free() {
        // The handle is cleared before anything is destroyed, so a Drop set off by that
        // destruction finds nothing left to free.
        const Frame freed = std::exchange(frame, nullptr);
        if (!freed)
            return;
        // The yielded routine goes first and the owner last: each may refer to what follows it.
        const auto owner = std::move(freed.promise().owner);
        freed.promise().current = {};
        freed.destroy();
    }

    Frame frame;
    bool isExecuting = false;
    bool isDropped = false;
};

Routine Routine::promise_type::get_return_object() {
    return std::make_shared<Coroutine>(Coroutine::Frame::from_promise(*this));
}

bool Routine::Step() const {
    // The step may clear the very handle it was called through.
    const auto stepped = function;
    if (!stepped)
        throw NullReferenceError("An empty routine cannot be stepped");
    return stepped->Step();
}

const Yielded& Routine::Current() const {
    if (!function)
        throw NullReferenceError("An empty routine has no current value");
    return function->Current();
}

void Routine::Drop() const {
    if (const auto dropped = function)
        dropped->Drop();
}

} // namespace Kovalt::inline Utilities
