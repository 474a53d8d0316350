/*
 * Builds a canvas scene, touches it and measures what lies on it. StartUI wraps the children in a
 * scene with a camera, and PlaceOf reads a rectangle back in the canvas's own space. Each touch
 * runs a frame of its own, so two fingers go down in successive frames and not in one.
 */
#include "tests/support/ui_test.h"

namespace Kovalt {

void UITest::StartUI(std::string_view children) {
    std::string scene = "Camera: {position: [3, -7], angle: 30, Camera: {}}\n"
                        "UI:\n  Canvas: {}\n  children:\n    ";
    // Indents each further line as deep as the first, since YAML needs siblings to line up.
    for (const char letter : children)
        scene += letter == '\n' ? "\n    " : std::string(1, letter);
    Start(scene);
    RunFrames();
}

Rect UITest::PlaceOf(std::string_view path) {
    // Going from the world into the canvas's space takes out the canvas's own place and turn. Two
    // opposite corners suffice as long as the object is not turned against the canvas.
    const auto corners = ObjectAt(path).Rectangle()->WorldCorners();
    const SceneObject& canvas = ObjectAt("UI");
    return Rect::FromCorners(canvas.InverseTransformPoint(corners[0]),
                             canvas.InverseTransformPoint(corners[2]));
}

testing::Matcher<Rect> UITest::IsAbout(const Rect& expected) {
    const auto has = [&](const char* name, float Rect::* field) {
        // The tolerance absorbs the rounding of the transforms, and the name tells which field is
        // off.
        return testing::Field(name, field, testing::FloatNear(expected.*field, .02f));
    };
    return testing::AllOf(has("x", &Rect::x), has("y", &Rect::y), has("width", &Rect::width),
                          has("height", &Rect::height));
}

void UITest::Down(Vector2 point, int fingerId) {
    platform->TouchDown(point, fingerId);
    RunFrames();
}

void UITest::Move(Vector2 point, int fingerId) {
    platform->TouchMove(point, fingerId);
    RunFrames();
}

void UITest::Up(Vector2 point, int fingerId) {
    platform->TouchUp(point, fingerId);
    RunFrames();
}

void UITest::Tap(Vector2 point) {
    Down(point);
    Up(point);
}

void Engine::PrintTo(const Rect& rect, std::ostream* stream) {
    *stream << '{' << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << '}';
}

} // namespace Kovalt
