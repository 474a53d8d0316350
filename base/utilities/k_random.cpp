#include "base/utilities/k_random.h"

#include "base/utilities/k_math.h"
#include "engine/core/global.h"
#include "engine/time/clock.h"

#include <utility>

namespace Kovalt::inline Utilities {
namespace {

struct SharedGenerators {
    KRandom main;
    KRandom staticMain{12};
};

constexpr std::int64_t WrappingProduct(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

} // namespace

KRandom::KRandom() : KRandom(Clock::Current().Now().Ticks()) {}

KRandom& KRandom::Main() {
    return Global<SharedGenerators>().main;
}

KRandom& KRandom::StaticMain() {
    return Global<SharedGenerators>().staticMain;
}

std::int64_t KRandom::GetNext(std::int64_t value) {
    return WrappingProduct(value, a) % m;
}

std::int64_t KRandom::Next(RandomKey key) {
    if (const std::optional<std::int64_t> code = key.Code())
        return GetNext(WrappingProduct(seed, *code));
    last = GetNext(last);
    return last;
}

float KRandom::Value(RandomKey key) {
    // The largest draws round up to 2^31 as floats, which is how 1 is reached.
    return KMath::Abs(static_cast<float>(Next(key)) * 0x1p-31f);
}

float KRandom::Range(float min, float max, RandomKey key) {
    if (min > max)
        std::swap(min, max);
    return KMath::Lerp(min, max, Value(key));
}

int KRandom::Range(int min, int max, RandomKey key) {
    if (min > max)
        std::swap(min, max);
    const float drawn = Range(static_cast<float>(min), static_cast<float>(max) + 1, key);
    return KMath::ClampMax(KMath::FloorToInt(drawn), max);
}

void KRandom::InvokeCase(const Case& outcome, RandomKey key) {
    if (const std::function<void()> callback = ValueByProbability(outcome.events, key))
        callback();
}

} // namespace Kovalt::inline Utilities
