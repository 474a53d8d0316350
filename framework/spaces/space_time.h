#pragma once

#include "base/utilities/routine.h"
#include "engine/core/event.h"

namespace Kovalt::inline Spaces {

// The clock of a space, in seconds. It steps once a frame, however many passes that frame has.
class SpaceTime : public std::enable_shared_from_this<SpaceTime> {
public:
    // A component that can run on a space's clock in place of engine time.
    class ISensitiveComponent {
    public:
        virtual ~ISensitiveComponent() = default;

        virtual void OnChangeTime(const std::shared_ptr<SpaceTime>& time) = 0;
    };

    float AbsoluteTime() const { return absoluteTime; }
    void SetTime(float time) { absoluteTime = time; }
    void Break() { SetTime(0); }

    // The last step, and the frame time that was scaled to give it.
    float Delta() const { return delta; }
    float RealDelta() const { return realDelta; }

    float Scale() const { return scale; }
    void SetScale(float value);

    // Takes one step.
    void Update();
    // Takes one in each of its own steps, without end.
    Routine Updating();
    // Lasts until the clock has moved on by the duration, counted from the routine's first step.
    Routine Wait(float duration) const;

    // A longer frame counts as this long.
    float maxDelta = .05f;
    Event<float> onScaleChanged;

private:
    float absoluteTime = 0;
    float scale = 1;
    float delta = 0;
    float realDelta = 0;
};

} // namespace Kovalt::inline Spaces
