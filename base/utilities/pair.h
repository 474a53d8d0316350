#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace Kovalt::inline Utilities {

// Two items in no order: a pair equals its mirror image and has the same hash. `Pair<>` holds
// texts.
template <class T = std::string>
class Pair {
public:
    Pair(T pa, T pb) : a(std::move(pa)), b(std::move(pb)) {}

    const T& A() const { return a; }
    const T& B() const { return b; }

    bool Contains(const T& item) const { return a == item || b == item; }
    // A() for an item that is neither of the two.
    const T& GetAnother(const T& item) const { return item == a ? b : a; }

    std::int32_t GetHashCode() const {
        return static_cast<std::int32_t>(std::hash<T>()(a) + std::hash<T>()(b));
    }

    bool operator==(const Pair& other) const {
        return (a == other.a && b == other.b) || (a == other.b && b == other.a);
    }

private:
    T a;
    T b;
};

// Literals are compared as texts, not by their addresses.
Pair(const char*, const char*) -> Pair<std::string>;

} // namespace Kovalt::inline Utilities

template <class T>
struct std::hash<Kovalt::Pair<T>> {
    std::size_t operator()(const Kovalt::Pair<T>& pair) const {
        return static_cast<std::uint32_t>(pair.GetHashCode());
    }
};
