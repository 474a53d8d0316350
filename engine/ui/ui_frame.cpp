/*
 * Begin fits the canvases, then the safe areas, and rebuilds the layout before it routes the
 * pointer, so that events meet this frame's rectangles.
 */
#include "engine/ui/ui_frame.h"

#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/safe_area.h"

namespace Kovalt::inline Engine::UIFrame {
namespace {

void FitCanvases() {
    for (Canvas* const canvas : Canvas::All())
        canvas->FitScreen();
}

} // namespace

void Begin() {
    FitCanvases();
    for (SafeArea* const area : SafeArea::All())
        area->FitScreen();
    Layout::Rebuild();
    PointerRouter::Instance().RouteFrame();
}

void End() {
    // The frame's own code may have added or changed canvases since Begin.
    FitCanvases();
    Layout::Rebuild();
}

} // namespace Kovalt::inline Engine::UIFrame
