/*
 * Keeps the enabled renderers in a roster and advances them together, each by scaled or unscaled
 * time.
 */
#include "engine/particles/moving_renderer.h"

#include "engine/app/frame_time.h"
#include "engine/scene/field_table.h"
#include "engine/scene/roster.h"

namespace Kovalt::inline Engine {

void MovingRenderer::Describe(FieldTable<MovingRenderer>& table) {
    table.Field("unscaledTime", &MovingRenderer::unscaledTime);
}

void MovingRenderer::AdvanceAll() {
    for (MovingRenderer* const renderer : Roster<MovingRenderer>::Members())
        renderer->Advance(renderer->unscaledTime ? FrameTime::UnscaledDelta() : FrameTime::Delta());
}

// An override in a derived class has to call this one, or AdvanceAll will not reach the renderer.
void MovingRenderer::OnEnable() {
    Roster<MovingRenderer>::Join(*this);
}

void MovingRenderer::OnDisable() {
    Roster<MovingRenderer>::Leave(*this);
    Clear();
}

} // namespace Kovalt::inline Engine
