#pragma once

#include <memory>

namespace Kovalt::inline Utilities {

// `SharedFrom(this)` is shared_from_this() as the caller's own class. Like that, it needs an object
// that a shared_ptr owns, and so does not work in a constructor.
template <class T>
std::shared_ptr<T> SharedFrom(T* object) {
    return {object->shared_from_this(), object};
}

template <class T>
std::weak_ptr<T> WeakFrom(T* object) {
    return SharedFrom(object);
}

} // namespace Kovalt::inline Utilities
