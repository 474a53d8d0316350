/*
 * Turns requests for vibration into calls to the platform, in two ways. On iOS a kind of feedback
 * is played at once with a fixed length. Elsewhere a request only moves a shared deadline, and a
 * routine begun by Start notices it and vibrates for the time left. In the editor neither way
 * reaches the platform.
 */
#include "framework/device/vibrator.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "engine/core/global.h"
#include "engine/platform/platform.h"
#include "framework/debug/debug_panel.h"
#include "framework/routines/coroutine_extensions.h"

#include <cmath>

namespace Kovalt {
namespace Vibrator {
namespace {

constexpr std::string_view debugGroup = "Vibrator";

// The platform knows only lengths, so that is how the kinds of feedback differ.
struct Feedback {
    iOSVibrateType type;
    std::string_view name;
    double milliseconds;
};

constexpr std::array feedbacks{Feedback{iOSVibrateType::Pop, "Pop", 15},
                               Feedback{iOSVibrateType::Peek, "Peek", 30},
                               Feedback{iOSVibrateType::Nope, "Nope", 90}};

struct State {
    bool active = true;
    // On the monotonic clock: the wall clock goes back an hour every autumn.
    TimeSpan vibrateUntil;
};

bool IsIOS() {
    return Platform::Current().Info().platform == PlatformKind::IOS;
}

// A vibration that has begun is left alone. What was asked for meanwhile follows it.
Routine Vibrating() {
    for (Clock& clock = Clock::Current();;) {
        // A copy, so that requests made during the vibration do not lengthen the wait below. With
        // a deadline of 10.5 s, a request at 10.2 s for one second moves the shared one to 11.2 s;
        // the routine waits past 10.5 s and then vibrates for the remainder.
        const TimeSpan deadline = Global<State>().vibrateUntil;
        // The switch is read again here, so a request still pending when vibration is turned off
        // does not start.
        if (const TimeSpan left = deadline - clock.Monotonic(); IsActive() && left > TimeSpan()) {
            const double milliseconds = std::floor(left.TotalMilliseconds());
            Platform::Current().Vibrate(TimeSpan::FromMilliseconds(milliseconds));
            while (clock.Monotonic() <= deadline)
                co_yield NextStep;
        }
        // Outside the condition, since a pass with nothing to do must yield too, or the loop would
        // never return control.
        co_yield NextStep;
    }
}

} // namespace

bool IsActive() {
    return Global<State>().active;
}

void SetActive(bool active) {
    Global<State>().active = active;
}

bool HasVibrator() {
    return Platform::Current().HasVibrator();
}

void AndroidVibrate(float seconds) {
    if (!IsActive())
        return;
    TimeSpan& deadline = Global<State>().vibrateUntil;
    // The later deadline wins, so a short request never cuts a longer one: with 12.0 s set, asking
    // for 0.3 s at 11.0 s changes nothing.
    deadline = std::max(deadline, Clock::Current().Monotonic() + TimeSpan::FromSeconds(seconds));
}

void iOSVibrate(iOSVibrateType type) {
    if (!IsActive() || !IsIOS() || Platform::Current().Info().isEditor)
        return;
    for (const Feedback& feedback : feedbacks)
        if (feedback.type == type)
            Platform::Current().Vibrate(TimeSpan::FromMilliseconds(feedback.milliseconds));
}

void Vibrate() {
    AndroidVibrate(0.1f);
}

void Start() {
    if (Platform::Current().Info().isEditor)
        return;
    DebugPanel::Log("Vibrate", debugGroup, &Vibrate);
    if (IsIOS()) {
        for (const Feedback& feedback : feedbacks)
            DebugPanel::Log(fmt::format("Vibrate {0}", feedback.name), debugGroup,
                            [type = feedback.type] { iOSVibrate(type); });
    } else {
        for (const float seconds : {0.01f, 0.03f, 0.1f, 0.2f, 0.5f, 0.7f, 1.f, 2.f})
            DebugPanel::Log(fmt::format("Vibrate {0} s.", seconds), debugGroup,
                            [seconds] { AndroidVibrate(seconds); });
        Run(Vibrating());
    }
}

} // namespace Vibrator

void VibratorSettings::SetVibeEnable(bool value) {
    // Must come before AndroidVibrate, which ignores requests while vibration is off. That is also
    // why switching off gives no pulse. When Initialize passes the stored value, only this line
    // has an effect.
    Vibrator::SetActive(value);
    if (std::exchange(vibeEnabled, value) != value) {
        SetDirty();
        Vibrator::AndroidVibrate(0.3f);
    }
}

void VibratorSettings::Serialize(Writer& writer) const {
    writer.Write("vibe", vibeEnabled);
}

void VibratorSettings::Deserialize(const Reader& reader) {
    reader.Read("vibe", vibeEnabled);
}

} // namespace Kovalt
