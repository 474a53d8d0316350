#include "engine/particles/moving_renderer.h"

#include "engine/app/frame_time.h"
#include "engine/scene/field_table.h"

namespace Kovalt::inline Engine {
namespace {

struct MovingRenderers {
    std::vector<MovingRenderer*> running;
};

} // namespace

void MovingRenderer::Describe(FieldTable<MovingRenderer>& table) {
    table.Field("unscaledTime", &MovingRenderer::unscaledTime);
}

void MovingRenderer::AdvanceAll() {
    for (MovingRenderer* const renderer : Global<MovingRenderers>().running)
        renderer->Advance(renderer->unscaledTime ? FrameTime::UnscaledDelta() : FrameTime::Delta());
}

void MovingRenderer::OnEnable() {
    Global<MovingRenderers>().running.push_back(this);
}

void MovingRenderer::OnDisable() {
    std::erase(Global<MovingRenderers>().running, this);
    Clear();
}

} // namespace Kovalt::inline Engine
