/*
 * Works out which particles are born in a step and how old each is at its end. Advance walks the
 * step loop by loop, giving each stretch first to EmitBursts and then to EmitStream.
 */
#include "engine/particles/emission.h"

namespace Kovalt::inline Engine {
namespace {

constexpr float shortestLoop = .01f;

} // namespace

bool EmissionRun::Advance(const EmissionPlan& plan, float seconds, const Birth& birth) {
    // The lower bound keeps an empty looping plan from subtracting zero for ever.
    const double period = std::max({shortestLoop, plan.duration, plan.bursts.EndTime()});
    // A plan that is shortened under way does not make up for the loops that would have fitted.
    double from = std::min(time, period);
    time = from + seconds;
    while (true) {
        EmitBursts(plan.bursts, birth);
        EmitStream(plan.rate, from, std::min<double>(time, plan.duration), birth);
        if (!plan.loop)
            return nextBurst < plan.bursts.Keys().size() || (plan.rate > 0 && time < plan.duration);
        if (time < period)
            return true;
        time -= period;
        from = 0;
        nextBurst = 0;
    }
}

void EmissionRun::EmitBursts(const Bursts& bursts, const Birth& birth) {
    const auto& keys = bursts.Keys();
    // When there is no room the rest of a burst is dropped, not postponed, because `nextBurst`
    // still moves on.
    for (; nextBurst < keys.size() && keys[nextBurst].time <= time; ++nextBurst)
        for (int born = 0; born < keys[nextBurst].value; ++born)
            if (!birth(static_cast<float>(time - keys[nextBurst].time)))
                break;
}

void EmissionRun::EmitStream(float rate, double from, double to, const Birth& birth) {
    if (!(rate > 0 && std::isfinite(rate) && to > from))
        return;
    const double due = accrued + (to - from) * rate;
    // At rate 10 with .5 accrued, a step of .1 makes 1.5 due: one birth, aged .05, and .5 carried
    // over.
    for (int born = 1; born <= due; ++born)
        if (!birth(static_cast<float>(time - from - (born - accrued) / rate)))
            break;
    accrued = due - std::floor(due);
}

} // namespace Kovalt::inline Engine
