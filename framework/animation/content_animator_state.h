#pragma once

#include "framework/animation/content_animator.h"

namespace Kovalt {

// One playing of a clip: it keeps the time, wraps it, and sends the events that it passes.
class ContentAnimator::State {
public:
    // It stands at the start, which for a reversed clip is the end of its keys.
    State(Clip entry, WrapMode mode, float timeScale);

    const std::string& Name() const { return entry.name; }
    // How far it has come, from 0 to 1.
    float Time() const;
    void SetTime(float fraction);
    // It loops or bounces, and so does not end by itself.
    bool Repeats() const { return mode != WrapMode::Default && mode != WrapMode::Once; }

    // Moves on and poses the object. False once it has ended; with a time scale of 0 that is at
    // once.
    bool Next(SceneObject& object, float delta);

    WrapMode mode;

private:
    // A way through the clip that neither turns nor jumps. It passes the events at its end, and
    // those at its start only if the time has jumped there.
    struct Stretch {
        float from;
        float to;
        bool includesStart = false;
    };
    using Path = std::vector<Stretch>;

    void MoveOnce(float step);
    void MoveLooping(float step);
    void MoveBouncing(float step);
    void MoveTo(float target, bool includesStart = false);
    void SendEvents(SceneObject& object, const Stretch& stretch) const;

    Clip entry;
    float timeScale;
    float length;
    // Seconds into the keys, always within the length.
    float time = 0;
    // A bouncing clip is on its way back.
    bool isReturning = false;
    bool complete = false;
    // Of the present step, and kept only for a clip with events.
    Path path;
};

} // namespace Kovalt
