#include "engine/ui/safe_area.h"

#include "engine/core/global.h"
#include "engine/platform/platform.h"
#include "engine/scene/rect_transform.h"

#include <glm/common.hpp>

namespace Kovalt::inline Engine {
namespace {

struct EnabledSafeAreas : std::vector<SafeArea*> {};

} // namespace

std::vector<SafeArea*> SafeArea::All() {
    return Global<EnabledSafeAreas>();
}

void SafeArea::FitScreen() {
    RectTransform* const rectangle = Object().Rectangle();
    if (!rectangle)
        return;
    const ScreenInfo screen = Platform::Current().Screen();
    const Vector2 pixels = glm::max(Vector2(screen.width, screen.height), 1.f);
    const bool isKnown = screen.safeArea.width > 0 && screen.safeArea.height > 0;
    const Rect safe = isKnown ? screen.safeArea : Rect::FromCorners({}, pixels);
    rectangle->SetAnchorMin(glm::clamp(safe.Min() / pixels, 0.f, 1.f));
    rectangle->SetAnchorMax(glm::clamp(safe.Max() / pixels, 0.f, 1.f));
}

void SafeArea::OnEnable() {
    Global<EnabledSafeAreas>().push_back(this);
    if (!Object().Rectangle())
        Object().AddComponent<RectTransform>();
    FitScreen();
}

void SafeArea::OnDisable() {
    std::erase(Global<EnabledSafeAreas>(), this);
}

} // namespace Kovalt::inline Engine
