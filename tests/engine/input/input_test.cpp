/*
 * Feeds lists of platform events to Input, one list per frame, and compares the touches, mouse
 * button, keys and keystrokes it then shows. The stories pin down how events are spread over
 * frames: moves merge, but a change that would hide an earlier press or release waits for a later
 * frame. State carries over from one BeginFrame to the next, so the frames of a story must run in
 * order and each story gets its own Input.
 */
#include "engine/input/input.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <array>

namespace Kovalt {
namespace {

using enum TouchPhase;
using Events = std::vector<PlatformEvent>;

// The pointers in one frame, as "id phase x+dx" for a finger and "flags x" for a busy mouse.
std::string Describe(const Input& input) {
    // Indexed by the number of the TouchPhase, so the words must stay in the order of its
    // enumerators.
    constexpr std::array phases{"began", "moved", "still", "ended", "canceled"};
    std::string text;
    for (const Touch& touch : input.Touches())
        text += fmt::format("{} {} {}{:+}; ", touch.fingerId, phases[static_cast<int>(touch.phase)],
                            touch.position.x, touch.delta.x);
    if (const ButtonState left = input.Mouse().left; left != ButtonState{})
        text += fmt::format("{}{}{}{}{}; ", left.down ? "down " : "", left.held ? "held " : "",
                            left.up ? "up " : "", left.canceled ? "canceled " : "",
                            input.Mouse().position.x);
    // Cuts the last separator; for an empty text rfind gives npos, and substr(0, npos) is still
    // empty.
    return text.substr(0, text.rfind(';'));
}

TouchEvent Finger(int id, TouchPhase phase, float x) {
    return {id, phase, {x, 0}};
}

MouseButtonEvent Press(float x) {
    return {true, {x, 0}};
}

MouseButtonEvent Release(float x) {
    return {false, {x, 0}};
}

TEST(Input, ShowsEveryPressAndReleaseWhereItHappened) {
    struct Frame {
        Events events;
        std::string shown;
    };
    // In the first story finger 3 goes from 10 through 12 to 15, shown as one move of +5. In the
    // swipe, the end waits behind the beginning and the second tap behind that end, so five events
    // take four frames. A click may share a frame, but a new press after a release may not.
    const std::pair<const char*, std::vector<Frame>> stories[]{
        {"two fingers",
         {{{Finger(3, Began, 10)}, "3 began 10+0"},
          {{Finger(3, Moved, 12), Finger(0, Began, 50), Finger(3, Moved, 15)},
           "3 moved 15+5; 0 began 50+0"},
          {{Finger(3, Moved, 16), Finger(3, Ended, 18)}, "3 ended 18+3; 0 still 50+0"},
          {{Finger(0, Canceled, 50)}, "0 canceled 50+0"}}},
        {"a swipe and a tap within one frame",
         {{{Finger(0, Began, 1), Finger(0, Moved, 5), Finger(0, Ended, 9), Finger(0, Began, 20),
            Finger(0, Ended, 20)},
           "0 began 1+0"},
          {{}, "0 ended 9+8"},
          {{}, "0 began 20+0"},
          {{}, "0 ended 20+0"}}},
        {"a finger whose end was lost",
         {{{Finger(0, Began, 1)}, "0 began 1+0"},
          {{Finger(0, Began, 7)}, "0 canceled 1+0"},
          {{}, "0 began 7+0"},
          {{Finger(0, Ended, 7)}, "0 ended 7+0"}}},
        {"a drag",
         {{{Press(1), MouseMoveEvent{{4, 0}}}, "down held 1"},
          {{MouseMoveEvent{{6, 0}}}, "held 6"},
          {{Release(8), Press(8)}, "up 8"},
          {{Release(30)}, "down held 8"},
          {{}, "up 30"}}},
        {"two clicks within one frame",
         {{{Press(1), Release(1), Press(2), Release(2), MouseMoveEvent{{9, 0}}}, "down up 1"},
          {{}, "down up 2"}}},
        {"a lost focus",
         {{{Press(1), Finger(0, Began, 2), FocusEvent{false}}, "0 began 2+0; down held 1"},
          {{}, "0 canceled 2+0; up canceled 1"},
          {{FocusEvent{true}, Finger(0, Moved, 3), Finger(0, Ended, 3), Release(1)}, ""}}},
    };
    for (const auto& [name, frames] : stories) {
        SCOPED_TRACE(name);
        Input input;
        for (const Frame& frame : frames) {
            input.BeginFrame(frame.events);
            EXPECT_EQ(Describe(input), frame.shown);
        }
        // One more empty frame shows that no event is still queued and that ended pointers are
        // gone.
        input.BeginFrame({});
        EXPECT_EQ(Describe(input), "");
    }
}

TEST(Input, TypingKeepsItsOrderAndARepeatIsNoNewPress) {
    const KeyEvent backspace{Key::Backspace, true};
    Input input;
    input.BeginFrame(Events{TextEvent{"ä"}, backspace, TextEvent{"b"}, KeyEvent{Key::F1, true},
                            KeyEvent{Key::F1, false}, MouseWheelEvent{1}, MouseWheelEvent{0.5f}});
    EXPECT_THAT(input.Keystrokes(), testing::ElementsAre(Keystroke("ä"), Keystroke(Key::Backspace),
                                                         Keystroke("b"), Keystroke(Key::F1)));
    EXPECT_EQ(input.StateOf(Key::F1), (ButtonState{.down = true, .up = true}));
    EXPECT_EQ(input.Mouse().wheel, 1.5f);

    // Backspace was not released, so this second press is a repeat: it types again but sets held
    // without down.
    input.BeginFrame(Events{backspace});
    EXPECT_THAT(input.Keystrokes(), testing::ElementsAre(Keystroke(Key::Backspace)));
    EXPECT_EQ(input.StateOf(Key::Backspace), (ButtonState{.held = true}));
    EXPECT_EQ(input.Mouse().wheel, 0);

    // Going to the background releases held keys as canceled. F1 was already up, so it reports
    // nothing.
    input.BeginFrame(Events{BackgroundEvent{}});
    EXPECT_EQ(input.StateOf(Key::Backspace), (ButtonState{.up = true, .canceled = true}));
    EXPECT_EQ(input.StateOf(Key::F1), ButtonState{});
}

} // namespace
} // namespace Kovalt
