/*
 * Keeps a rectangle's anchors on the screen's safe area, first on enabling and again with each
 * call of FitScreen.
 */
#include "engine/ui/safe_area.h"

#include "engine/platform/platform.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/roster.h"

#include <glm/common.hpp>

namespace Kovalt::inline Engine {

std::vector<SafeArea*> SafeArea::All() {
    return Roster<SafeArea>::Members();
}

void SafeArea::FitScreen() {
    RectTransform* const rectangle = Object().Rectangle();
    if (!rectangle)
        return;
    const ScreenInfo screen = Platform::Current().Screen();
    const Vector2 pixels = screen.Size();
    // An empty safe area counts as unknown, and the whole screen stands in for it.
    const bool isKnown = screen.safeArea.width > 0 && screen.safeArea.height > 0;
    const Rect safe = isKnown ? screen.safeArea : Rect::FromCorners({}, pixels);
    // Anchors are fractions: with 2000 pixels of height, a safe area from 100 to 1900 gives .05
    // and .95.
    rectangle->SetAnchorMin(glm::clamp(safe.Min() / pixels, 0.f, 1.f));
    rectangle->SetAnchorMax(glm::clamp(safe.Max() / pixels, 0.f, 1.f));
}

void SafeArea::OnEnable() {
    Roster<SafeArea>::Join(*this);
    if (!Object().Rectangle())
        Object().AddComponent<RectTransform>();
    FitScreen();
}

void SafeArea::OnDisable() {
    Roster<SafeArea>::Leave(*this);
}

} // namespace Kovalt::inline Engine
