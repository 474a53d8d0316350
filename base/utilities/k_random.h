#pragma once

#include "base/utilities/check_sum.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ranges>
#include <string_view>
#include <vector>

namespace Kovalt::inline Utilities {

// Names a draw by a text or by a code. Only the default key is no key: the empty text and the
// code 0 are keys like any other.
class RandomKey {
public:
    constexpr RandomKey() = default;
    constexpr RandomKey(std::integral auto code) : code(static_cast<std::int64_t>(code)) {}
    RandomKey(const std::convertible_to<std::string_view> auto& text) : code(CheckSum(text)) {}
    RandomKey(std::nullptr_t) = delete;

    constexpr std::optional<std::int64_t> Code() const { return code; }

private:
    std::optional<std::int64_t> code;
};

// The seeded Park-Miller generator behind every random choice. A draw without a key advances it. A
// keyed draw depends on the seed and the key alone, whatever is drawn in between. Main thread only.
class KRandom {
public:
    // A value with its share of the chances. The shares of a list need not add up to 1.
    template <class T>
    struct Event {
        T info{};
        float probability = 0;
    };

    // Callbacks of which InvokeCase runs one.
    struct Case {
        std::vector<Event<std::function<void()>>> events;
    };

    // The modulus and the multiplier.
    static constexpr std::int64_t m = 2147483647;
    static constexpr std::int64_t a = 16807;

    // Seeded from the wall clock.
    KRandom();
    // A seed of 0 becomes 1, but `last` is kept, and from 0 every unkeyed draw is 0.
    constexpr explicit KRandom(std::int64_t seed) : KRandom(seed, seed) {}
    constexpr KRandom(std::int64_t seed, std::int64_t last)
        : seed(seed == 0 ? 1 : seed), last(last) {}

    // Seeded from the clock on first use. A test seeds it by assignment.
    static KRandom& Main();
    // The same sequence in every run.
    static KRandom& StaticMain();
    static KRandom& OrMain(KRandom* random) { return random ? *random : Main(); }

    static std::int64_t GetCode(std::string_view key) { return CheckSum(key); }
    // The number that follows `value` in every generator's sequence.
    static std::int64_t GetNext(std::int64_t value);

    // What the generator was created with. Seed(), by contrast, is a draw.
    std::int64_t InitialSeed() const { return seed; }
    std::int64_t Last() const { return last; }
    void SetLast(std::int64_t value) { last = value; }

    // Each of these makes exactly one draw.
    std::int64_t Next(RandomKey key = {});
    std::int64_t Seed(RandomKey key = {}) { return Next(key); }
    KRandom NewRandom(RandomKey key = {}) { return KRandom(Next(key)); }
    // 0 to 1, both included.
    float Value(RandomKey key = {});
    int Sign(RandomKey key = {}) { return Value(key) > .5f ? 1 : -1; }
    bool Chance(float probability, RandomKey key = {}) { return Value(key) < probability; }
    // Both ends are included, and may come in either order.
    float Range(float min, float max, RandomKey key = {});
    // Drawn through floats, so bounds beyond 2^24 are rounded.
    int Range(int min, int max, RandomKey key = {});

    // The picks give the zero value, without a draw, when there is nothing to pick from.
    template <std::ranges::forward_range Values>
    std::ranges::range_value_t<Values> ValueRange(Values&& values, RandomKey key = {}) {
        const auto count = static_cast<int>(std::ranges::distance(values));
        if (count == 0)
            return {};
        return *std::ranges::next(std::ranges::begin(values), Range(0, count - 1, key));
    }

    template <class M>
    M ValueRange(std::initializer_list<M> values, RandomKey key = {}) {
        return ValueRange(std::views::all(values), key);
    }

    // A lone event is given without a draw.
    template <class M>
    M ValueByProbability(const std::vector<Event<M>>& events, RandomKey key = {}) {
        if (events.size() < 2)
            return events.empty() ? M{} : events.front().info;
        const auto probability = &Event<M>::probability;
        return PickAt(TotalWeight(events, probability) * Value(key), events, probability).info;
    }

    // `getWeight` is asked twice for an item. Negative weights are taken as they are.
    template <std::ranges::forward_range Items, class GetWeight>
    std::ranges::range_value_t<Items> ValueByWeight(Items&& items, GetWeight getWeight,
                                                    RandomKey key = {}) {
        if (std::ranges::empty(items))
            return {};
        return PickAt(Range(0.f, TotalWeight(items, getWeight), key), items, getWeight);
    }

    // Does nothing when the pick has no callback.
    void InvokeCase(const Case& outcome, RandomKey key = {});

    bool operator==(const KRandom&) const = default;

private:
    template <class Items, class GetWeight>
    static float TotalWeight(Items& items, GetWeight& getWeight) {
        double total = 0;
        for (auto&& item : items)
            total += static_cast<float>(std::invoke(getWeight, item));
        return static_cast<float>(total);
    }

    // The item whose weight uses up `remainder`. Rounding can leave a little over at the end, which
    // belongs to the last item that had a chance.
    template <class Items, class GetWeight>
    static std::ranges::range_value_t<Items> PickAt(float remainder, Items& items,
                                                    GetWeight& getWeight) {
        std::optional<std::ranges::iterator_t<Items>> lastPositive;
        for (auto item = std::ranges::begin(items); item != std::ranges::end(items); ++item) {
            const auto weight = static_cast<float>(std::invoke(getWeight, *item));
            remainder -= weight;
            if (remainder <= 0)
                return *item;
            if (weight > 0)
                lastPositive = item;
        }
        if (lastPositive)
            return **lastPositive;
        return {};
    }

    std::int64_t seed;
    std::int64_t last;
};

} // namespace Kovalt::inline Utilities
