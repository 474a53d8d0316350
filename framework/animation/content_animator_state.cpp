/*
 * Moves one playing of a clip through its keys. Next picks a way of moving by the wrap mode, poses
 * the object at the new time, and then sends the events that were passed. The Move methods record
 * the way as stretches in path, which is how SendEvents knows what was crossed and in which
 * direction.
 */
#include "framework/animation/content_animator_state.h"

#include "engine/animation/animation_clip.h"
#include "engine/math/scalar.h"

#include <algorithm>
#include <cmath>

namespace Kovalt {

ContentAnimator::State::State(Clip entry, WrapMode mode, float timeScale)
    : mode(mode),
      entry(std::move(entry)),
      timeScale(timeScale),
      length(this->entry.clip->Length()) {
    SetTime(0);
}

float ContentAnimator::State::Time() const {
    return length > 0 ? (entry.reverse ? length - time : time) / length : 0;
}

void ContentAnimator::State::SetTime(float fraction) {
    // A reversed clip of 2 seconds set to 0.25 stands at 1.5 seconds, and Time gives 0.25 again.
    const float within = Confine(fraction, 0, 1);
    time = (entry.reverse ? 1 - within : within) * length;
}

bool ContentAnimator::State::Next(SceneObject& object, float delta) {
    if (complete)
        return false;

    const float seconds = delta * (entry.reverse ? -timeScale : timeScale);
    const float step = std::isfinite(seconds) ? seconds : 0;
    if (!Repeats())
        MoveOnce(step);
    else if (length > 0 && mode == WrapMode::Loop)
        MoveLooping(step);
    else if (length > 0)
        MoveBouncing(step);
    complete |= timeScale == 0;

    // The path is emptied before any event goes out, so an event that leads back into Next neither
    // repeats these stretches nor disturbs the loop over them. The pose comes first, so that
    // events find the object already moved.
    const Path passed = std::exchange(path, {});
    entry.clip->Pose(object, time);
    for (const Stretch& stretch : passed)
        SendEvents(object, stretch);
    return !complete;
}

void ContentAnimator::State::MoveOnce(float step) {
    const float target = time + step;
    // Landing exactly on an end does not complete the clip; the next step beyond it does. From
    // 0.75 of a 1 second clip, a step of 0.25 reaches 1 and goes on, and a step of 0.5 is held at
    // 1 and completes.
    complete = target < 0 || target > length;
    MoveTo(std::clamp(target, 0.f, length));
}

// Whole rounds that fit into one step are left out, here and in a bounce.
void ContentAnimator::State::MoveLooping(float step) {
    const float target = time + std::fmod(step, length);
    if (target >= 0 && (target < length || step <= 0)) {
        MoveTo(target);
        return;
    }
    const bool isForward = step > 0;
    MoveTo(isForward ? length : 0);
    // The jump is set directly, as MoveTo would record it as a way back through the whole clip.
    // With a length of 2, a step of 1 from 1.5 passes 1.5 to 2, then 0 to 0.5 with the events at 0
    // included.
    time = isForward ? 0 : length;
    MoveTo(std::clamp(isForward ? target - length : target + length, 0.f, length), true);
}

void ContentAnimator::State::MoveBouncing(float step) {
    float distance = std::fmod(std::abs(step), 2 * length);
    while (distance > 0) {
        // With a length of 2, a step of 1 from 1.5 goes up to 2, turns, and comes back to 1.5. An
        // event at the turn is sent once, since the stretch back leaves out its start.
        const bool isForward = (step > 0) != isReturning;
        const float room = isForward ? length - time : time;
        if (distance < room) {
            MoveTo(std::clamp(isForward ? time + distance : time - distance, 0.f, length));
            return;
        }
        MoveTo(isForward ? length : 0);
        distance -= room;
        isReturning = !isReturning;
    }
}

void ContentAnimator::State::MoveTo(float target, bool includesStart) {
    if (!entry.clip->Events().empty())
        path.push_back({time, target, includesStart});
    time = target;
}

void ContentAnimator::State::SendEvents(SceneObject& object, const Stretch& stretch) const {
    const auto [low, high] = std::minmax(stretch.from, stretch.to);
    std::vector<const ClipEvent*> passed;
    for (const ClipEvent& event : entry.clip->Events())
        if (event.time >= low && event.time <= high &&
            (event.time != stretch.from || stretch.includesStart))
            passed.push_back(&event);
    // Going backwards, later events come first; those at the same time keep the clip's order.
    if (stretch.to < stretch.from)
        std::ranges::stable_sort(passed, std::greater(), &ClipEvent::time);
    for (const ClipEvent* const event : passed)
        event->call.SendTo(object);
}

} // namespace Kovalt
