#pragma once

#include "base/utilities/routine.h"
#include "engine/app/frame_time.h"
#include "engine/time/clock.h"

#include <algorithm>

namespace Kovalt::inline Coroutines {

// Lasts until engine time has moved on by the duration, counted from the wait's creation.
class Wait final : public StepFunction {
public:
    explicit Wait(float duration) : end(FrameTime::Now() + duration) {}
    bool Step() override { return FrameTime::Now() < end; }

private:
    double end;
};

// Counts the duration down by the frame's delta at each of its steps.
class WaitRel final : public StepFunction {
public:
    explicit WaitRel(float duration) : time(std::max(0.f, duration)) {}
    bool Step() override { return (time -= FrameTime::Delta()) >= 0; }

private:
    float time;
};

// Ends in its count-th step.
class SkipFrames final : public StepFunction {
public:
    explicit SkipFrames(int count) : count(count) {}
    bool Step() override {
        if (count > 0)
            --count;
        return count > 0;
    }

private:
    int count;
};

// Lasts until the device's clock shows the moment of the wait's creation plus the span.
class WaitTimeSpan final : public StepFunction {
public:
    explicit WaitTimeSpan(TimeSpan span) : endTime(Clock::Current().Now() + span) {}
    explicit WaitTimeSpan(double seconds) : WaitTimeSpan(TimeSpan::FromSeconds(seconds)) {}
    bool Step() override { return Clock::Current().Now() < endTime; }

private:
    DateTime endTime;
};

} // namespace Kovalt::inline Coroutines
