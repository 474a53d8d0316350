#include "base/utilities/sequence_sources.h"

namespace Kovalt::inline Extensions::Enumerator {
namespace {

// `Sum` is the type in which a step is added: an unsigned one makes integers wrap.
template <class Number, class Sum>
Generator<Number> CountUp(Number value, Number end, Number step) {
    while (value <= end) {
        co_yield value;
        value = static_cast<Number>(static_cast<Sum>(value) + static_cast<Sum>(step));
    }
}

} // namespace

Sequence<int> For(int start, int end, int step) {
    return Sequence<int>(&CountUp<int, unsigned>, start, end, step);
}

Sequence<float> For(float start, float end, float step) {
    return Sequence<float>(&CountUp<float, float>, start, end, step);
}

} // namespace Kovalt::inline Extensions::Enumerator
