#pragma once

#include "engine/animation/key_ease.h"
#include "engine/assets/data_node.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Kovalt::inline Engine {

// A value that is reached at a time.
template <class T>
struct Keyframe {
    float time = 0;
    T value{};
    // Of the way that leads here.
    KeyEase ease = EasingFunctions::Linear;

    bool operator==(const Keyframe&) const = default;
};

// A time in authored data, which is never negative.
float ReadKeyTime(const DataNode& time);
// Reads {0: a, 0.5 OutQuad: b, 1: c}, in which `ease: Name` sets the ease of the keys without one.
// Anything but a map is the value of a single key.
std::vector<Keyframe<const DataNode*>> ReadKeyNodes(const DataNode& keys);

// Keys in the order of time, at least one. The first holds before them and the last after them.
template <class T>
class Keyframes {
public:
    // Two keys, and how far from the one to the other a time is. An ease may overshoot 0 to 1.
    struct Span {
        const T& from;
        const T& to;
        float fraction;
    };

    // Keys whose time is not finite are left out. With none, the value is always `fallback`.
    explicit Keyframes(std::vector<Keyframe<T>> unordered = {}, T fallback = {})
        : keys(std::move(unordered)) {
        std::erase_if(keys, [](const Keyframe<T>& key) { return !std::isfinite(key.time); });
        std::ranges::stable_sort(keys, {}, &Keyframe<T>::time);
        if (keys.empty())
            keys.push_back({0, std::move(fallback)});
    }

    template <std::invocable<DataNode> Reader>
    Keyframes(const DataNode& authored, Reader readValue) {
        for (const auto& [time, value, ease] : ReadKeyNodes(authored))
            keys.push_back({time, std::invoke(readValue, *value), ease});
    }

    const std::vector<Keyframe<T>>& Keys() const { return keys; }
    float EndTime() const { return keys.back().time; }

    Span SpanAt(float time) const {
        const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe<T>::time);
        if (next == keys.begin())
            return {next->value, next->value, 0};
        const Keyframe<T>& last = *std::prev(next);
        if (next == keys.end())
            return {last.value, last.value, 0};
        return {last.value, next->value, next->ease((time - last.time) / (next->time - last.time))};
    }

    bool operator==(const Keyframes&) const = default;

private:
    std::vector<Keyframe<T>> keys;
};

} // namespace Kovalt::inline Engine
