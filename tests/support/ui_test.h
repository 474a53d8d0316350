#pragma once

#include "engine/scene/rect_transform.h"
#include "tests/support/engine_test.h"

#include <gmock/gmock.h>

namespace Kovalt {

// The engine with a canvas named "UI". Its camera is moved and turned, and a design pixel is half
// a screen pixel, so that no mix-up of coordinates goes unnoticed.
class UITest : public EngineTest {
protected:
    using EngineTest::EngineTest;

    // Starts on a canvas with these children, written without indentation, and runs a frame.
    void StartUI(std::string_view children);

    // The screen point that lies so many design pixels from the middle of the canvas.
    static Vector2 At(float x, float y) { return Vector2(270, 480) + Vector2(x, y) / 2.f; }
    // An object's rectangle in design pixels from the middle of the canvas.
    static Rect PlaceOf(std::string_view path);
    static testing::Matcher<Rect> IsAbout(const Rect& expected);

    // Each runs one frame.
    void Down(Vector2 point, int fingerId = 0);
    void Move(Vector2 point, int fingerId = 0);
    void Up(Vector2 point, int fingerId = 0);
    // Two frames.
    void Tap(Vector2 point);
};

inline namespace Engine {

void PrintTo(const Rect& rect, std::ostream* stream);

} // namespace Engine
} // namespace Kovalt
