#pragma once

#include "engine/animation/keyframes.h"

namespace Kovalt::inline Engine {

// Numbers of particles by the time at which they appear at once. One number alone is at time 0.
struct Bursts : Keyframes<int> {
    using Keyframes::Keyframes;

    static Bursts Read(const DataNode& keys) { return {keys, &DataNode::Int}; }
};

// When particles are born.
struct EmissionPlan {
    Bursts bursts;
    // Particles a second, for `duration`.
    float rate = 0;
    float duration = 1;
    // Starts again after `duration` or the last burst, whichever is later.
    bool loop = false;
};

// One run through an emission plan. The times of its births do not depend on the length of steps.
class EmissionRun {
public:
    // Gets the seconds from a birth to the end of the step. False when there is no room for more.
    using Birth = std::function<bool(float age)>;

    // False once the plan has nothing more to give.
    bool Advance(const EmissionPlan& plan, float seconds, const Birth& birth);

private:
    void EmitBursts(const Bursts& bursts, const Birth& birth);
    void EmitStream(float rate, double from, double to, const Birth& birth);

    // Since the start of the present loop.
    double time = 0;
    std::size_t nextBurst = 0;
    // The part of the stream's next particle that has accrued.
    double accrued = 0;
};

} // namespace Kovalt::inline Engine
