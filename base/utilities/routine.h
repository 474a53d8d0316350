#pragma once

#include <any>
#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace Kovalt::inline Utilities {

struct Yielded;

// Work that is done a step at a time. Waits implement this directly; everything else is written as
// a coroutine that returns Routine.
class StepFunction {
public:
    virtual ~StepFunction() = default;

    // Runs to the next yield. False once the work has ended.
    virtual bool Step() = 0;
    // What the last step yielded.
    virtual const Yielded& Current() const;
    // Ends the work where it stands and frees what it holds, whoever still refers to it.
    virtual void Drop() {}
};

// `co_yield NextStep;` ends a step and yields nothing.
inline constexpr struct NextStepTag {
} NextStep;

// A shared handle on a step function, and the return type of a coroutine that is one.
//
// A coroutine does nothing until its first step. It yields nothing (NextStep or an empty Routine),
// another routine, which its runner then steps in its place, or any other value. What it throws
// leaves Step and ends it. Its frame is freed as soon as it ends or is dropped.
//
// Take parameters by value, and never use a capturing lambda as a coroutine: both would dangle.
// A member coroutine of a class with weak_from_this() keeps its object from being freed; an endless
// one should therefore be static and take a weak pointer.
class [[nodiscard]] Routine {
public:
    class promise_type;

    Routine() = default;
    Routine(std::nullptr_t) {}
    template <std::derived_from<StepFunction> T>
    Routine(std::shared_ptr<T> function) : function(std::move(function)) {}
    // Takes over a wait that was made in place, as in `co_yield Wait(1)`.
    template <std::derived_from<StepFunction> T>
    Routine(T function) : function(std::make_shared<T>(std::move(function))) {}

    // Step and Current raise NullReferenceError on an empty handle.
    bool Step() const;
    const Yielded& Current() const;
    // A coroutine that drops itself runs on to its next yield, and ends there.
    void Drop() const;

    StepFunction* Get() const { return function.get(); }
    // Whether the handle is set, which says nothing about whether the work still runs.
    explicit operator bool() const { return function != nullptr; }
    bool operator==(const Routine&) const = default;

private:
    class Coroutine;

    std::shared_ptr<StepFunction> function;
};

// The result of a step: a routine, a value, or neither.
struct Yielded {
    Routine routine;
    std::any value;
};

class Routine::promise_type {
public:
    promise_type() = default;

    // Chosen for member coroutines. It runs at the call, while the object is certain to exist.
    template <class Owner, class... Parameters>
        requires requires(Owner& object) { object.weak_from_this(); }
    promise_type(Owner& object, Parameters&...) : owner(object.weak_from_this().lock()) {}

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    template <class T>
    std::suspend_always yield_value(T&& value) {
        if constexpr (std::same_as<std::remove_cvref_t<T>, Yielded>)
            current = std::forward<T>(value);
        else if constexpr (std::convertible_to<T, Routine>)
            current.routine = std::forward<T>(value);
        else if constexpr (!std::same_as<std::remove_cvref_t<T>, NextStepTag>)
            current.value = std::forward<T>(value);
        return {};
    }

    // Routines wait by yielding.
    template <class T>
    void await_transform(T&&) = delete;

private:
    friend class Routine::Coroutine;

    std::shared_ptr<const void> owner;
    Yielded current;
    std::exception_ptr error;
};

} // namespace Kovalt::inline Utilities
