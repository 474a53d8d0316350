#pragma once

#include "base/utilities/collection_traits.h"
#include "base/utilities/delayed_access.h"
#include "base/utilities/routine.h"

#include <functional>
#include <optional>
#include <vector>

// Routines that step another routine. Dropping one drops what it steps, the innermost first, and
// so does an error, which then leaves its step. Merely letting go of one leaves alone a routine
// that someone else still holds.
namespace Kovalt::inline Extensions::inline ExtensionsIEnumerator {
namespace CollectionDetail {

enum class Nested { RunInPlace, PassOn };

// Sees what the wrapped routine yielded, and may change it. True makes the wrapper yield that;
// false makes it go on in the same step.
using StepFilter = std::function<bool(Yielded&)>;

// When a routine that was run in place ends, the filter sees a step that yielded nothing.
Routine Wrap(Routine routine, Nested nested, StepFilter filter);

template <class T>
T* ValueOf(Yielded& yielded) {
    if constexpr (std::same_as<T, Routine>)
        return yielded.routine ? &yielded.routine : nullptr;
    else
        return std::any_cast<T>(&yielded.value);
}

} // namespace CollectionDetail

// Runs the routine, and every routine nested in it, to the end within one step; other values are
// ignored. With a gate it asks after each value, and ends its step when access is granted. A wait
// for engine time never ends in here, because no frame passes.
Routine Complete(Routine routine, std::optional<DelayedAccess> delayedAccess = {});

// Yields only the values of type T, those of nested routines included. When T is Routine, the
// nested routines are themselves those values.
template <class T>
Routine Collect(Routine routine) {
    using namespace CollectionDetail;
    const Nested nested = std::same_as<T, Routine> ? Nested::PassOn : Nested::RunInPlace;
    return Wrap(std::move(routine), nested, [](Yielded& yielded) {
        const T* const value = ValueOf<T>(yielded);
        return value && !IsNullItem(*value);
    });
}

// Yields what the routine yields, and passes each value of type T to `initializer` first.
template <class T, class Initializer>
Routine Initialize(Routine routine, Initializer initializer) {
    using namespace CollectionDetail;
    return Wrap(std::move(routine), Nested::PassOn, [initializer](Yielded& yielded) mutable {
        if (T* const value = ValueOf<T>(yielded))
            std::invoke(initializer, *value);
        return true;
    });
}

// Steps the routine to its end, without entering nested ones, and lists its values of type T.
template <class T>
std::vector<T> ToList(const Routine& routine) {
    std::vector<T> values;
    while (routine.Step()) {
        Yielded yielded = routine.Current();
        if (T* const value = CollectionDetail::ValueOf<T>(yielded))
            values.push_back(std::move(*value));
    }
    return values;
}

template <class T>
std::vector<T> ToList(const std::function<Routine()>& makeRoutine) {
    return ToList<T>(makeRoutine());
}

} // namespace Kovalt::inline Extensions::inline ExtensionsIEnumerator
