#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <utility>
#include <vector>

namespace Kovalt::inline Utilities {

// One walk over a Sequence: the return type of a coroutine that yields its items.
template <class T>
class Generator {
public:
    struct promise_type {
        std::optional<T> item;
        std::exception_ptr error;

        Generator get_return_object() { return Generator(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Not rethrown from here: optimised code would then destroy the frame's locals twice.
        void unhandled_exception() { error = std::current_exception(); }
        std::suspend_always yield_value(T value) {
            item.emplace(std::move(value));
            return {};
        }
    };

    using value_type = T;
    using difference_type = std::ptrdiff_t;

    Generator(Generator&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}
    Generator& operator=(Generator&& other) noexcept {
        std::swap(frame, other.frame);
        return *this;
    }
    ~Generator() {
        if (frame)
            frame.destroy();
    }

    T& operator*() const { return *frame.promise().item; }
    Generator& operator++() {
        frame.resume();
        if (frame.promise().error)
            std::rethrow_exception(frame.promise().error);
        return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return frame.done(); }

private:
    using Frame = std::coroutine_handle<promise_type>;

    explicit Generator(Frame frame) : frame(frame) {}

    Frame frame;
};

// A lazy range. It does its work while it is walked, one item per step, and every walk starts
// afresh from the arguments; errors in those surface at the first step.
template <class T>
class Sequence {
public:
    using value_type = T;

    Sequence() : Sequence([]() -> Generator<T> { co_return; }) {}

    // Each walk calls the coroutine `walk` with copies of `arguments`. It must not capture: pass a
    // container as Hold(container).
    template <class Walk, class... Arguments>
        requires std::same_as<std::invoke_result_t<const Walk&, const Arguments&...>, Generator<T>>
    explicit Sequence(Walk walk, Arguments... arguments)
        : start([walk, ... arguments = std::move(arguments)] { return walk(arguments...); }) {
        static_assert(std::is_empty_v<Walk> || std::is_pointer_v<Walk>, "Captures would dangle");
    }

    Generator<T> begin() const {
        Generator<T> walk = start();
        ++walk;
        return walk;
    }
    std::default_sentinel_t end() const { return {}; }

    std::vector<T> ToList() const {
        std::vector<T> items;
        for (T& item : *this)
            items.push_back(std::move(item));
        return items;
    }

private:
    std::function<Generator<T>()> start;
};

template <class T>
inline constexpr bool isSequence = false;
template <class T>
inline constexpr bool isSequence<Sequence<T>> = true;

// How a Sequence keeps an argument: a temporary is taken over, while a named object is only
// referred to, so that it is seen as it changes and must outlive the sequence. Another Sequence
// never changes, and is copied. What a standard view looks at must not be resized during a walk.
template <class T>
auto Hold(T&& source) {
    using Held = std::remove_cvref_t<T>;
    if constexpr (std::ranges::view<Held> && !std::ranges::range<const Held>) {
        // A view such as a filter remembers where it began, so each walk takes a copy of its own.
        using Item = std::ranges::range_value_t<Held>;
        const auto walk = [](Held view) -> Generator<Item> {
            for (auto&& item : view)
                co_yield item;
        };
        return std::make_shared<const Sequence<Item>>(walk, std::forward<T>(source));
    } else if constexpr (std::is_lvalue_reference_v<T> && !isSequence<Held>) {
        return std::shared_ptr<const Held>(std::shared_ptr<void>(), std::addressof(source));
    } else {
        return std::make_shared<const Held>(std::forward<T>(source));
    }
}

} // namespace Kovalt::inline Utilities
