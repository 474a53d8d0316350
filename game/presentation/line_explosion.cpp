/*
 * Shows an explosion as waves that run along lines of cells. Logic takes the emitter's list of
 * lines from the callbacks, and Exploding waits until that list has an entry, then places one wave
 * per line. The waves come from the effect component, which keeps and reuses them. Animate runs
 * for each wave in parallel, sliding a texture over a strip of cells, and the waves are hidden
 * once all have ended.
 */
#include "game/presentation/line_explosion.h"

#include "base/utilities/scene_extensions.h"
#include "engine/app/frame_time.h"
#include "engine/scene/field_table.h"
#include "framework/animation/content_animator.h"
#include "framework/routines/coroutine_extensions.h"
#include "game/presentation/slot_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace KMatchThree::inline Core {
namespace {

constexpr std::string_view mainTexture = "_MainTex";
constexpr std::string_view awakeClip = "Awake";

} // namespace

void LinedExplosionEffect::Describe(FieldTable<LinedExplosionEffect>& table) {
    table.Field("rightWave", &LinedExplosionEffect::rightWave);
}

Handle<ContentAnimator> LinedExplosionEffect::GetWave(int index) {
    index = std::max(index, 0);
    // The prefab's own wave serves as the first; the others are clones of it.
    if (waves.empty())
        waves.push_back(rightWave);
    Handle<ContentAnimator> wave;
    if (index < std::ssize(waves)) {
        wave = waves[static_cast<std::size_t>(index)];
    } else {
        // Adds one clone per call, so indices have to be asked for in rising order. Three lines
        // leave three waves, and a later explosion with two lines reuses the first two.
        SceneObject& copy = rightWave->Object().Clone(rightWave->Object().Parent());
        wave = copy.GetComponent<ContentAnimator>();
        waves.push_back(wave);
    }
    Reset(wave->Object());
    // Handed out switched off; Animate switches it on when its run starts.
    wave->Object().SetActive(false);
    return wave;
}

void LinedExplosionEffect::Clear() {
    for (const Handle<ContentAnimator>& wave : waves)
        if (wave)
            wave->Object().SetActive(false);
}

LinedExplosionLogicProvider::LineInfo::LineInfo(Side side, int offset)
    : offset(ShiftOf(side, offset)), side(side) {}

bool LinedExplosionLogicProvider::LineInfo::Equal(Side otherSide, int otherOffset) const {
    // The stored offset is already a shift in cells, so the other offset has to be converted
    // before comparing. The line's size takes no part.
    return side == otherSide && offset == ShiftOf(otherSide, otherOffset);
}

int2 LinedExplosionLogicProvider::LineInfo::ShiftOf(Side side, int offset) {
    return Sides::ToInt2(Sides::Rotate(side, 2)) * offset;
}

bool LinedExplosionLogicProvider::IsSuitable(const EffectBody& effectBody) const {
    return static_cast<bool>(effectBody.Object().GetComponent<LinedExplosionEffect>());
}

Routine LinedExplosionLogicProvider::Logic(std::shared_ptr<LiveContext> /*context*/,
                                           std::shared_ptr<const EffectCallbacks> callbacks,
                                           std::shared_ptr<Effect> effect) const {
    const auto record = callbacks ? CastOne<Callback>(*callbacks) : nullptr;
    // Without a record an empty pointer is passed, and Exploding ends at its first lock.
    return Exploding(record ? record->lines : std::weak_ptr<Lines>(), effect->GetEffectBody());
}

Routine LinedExplosionLogicProvider::Exploding(std::weak_ptr<Lines> emitted,
                                               Lease<EffectBody> body) {
    const Handle<LinedExplosionEffect> explosion =
        body ? body->Object().GetComponent<LinedExplosionEffect>() : nullptr;
    if (!explosion || !explosion->rightWave)
        co_return;
    // The list is the emitter's, which may change while a wave runs: the waves take it as it is
    // when the first line has come. Once the emitter has let go of it, no line can come.
    Lines placed;
    for (;;) {
        const auto lines = emitted.lock();
        if (!lines)
            co_return;
        if (!lines->empty()) {
            placed = *lines;
            break;
        }
        co_yield NextStep;
    }
    // The body or its effect may have gone during the steps spent waiting for a line.
    if (!body || !explosion)
        co_return;

    // Hides waves left from an earlier run, which may have used more lines than this one.
    explosion->Clear();
    std::vector<Routine> waves;
    Handle<ContentAnimator> last;
    for (int index = 0; index < std::ssize(placed); ++index) {
        const LineInfo& line = *placed[static_cast<std::size_t>(index)];
        const Handle<ContentAnimator> wave = explosion->GetWave(index);
        SceneObject& object = wave->Object();
        object.SetLocalPosition({static_cast<float>(line.offset.X()) * SlotRenderer::cellSize,
                                 static_cast<float>(line.offset.Y()) * SlotRenderer::cellSize, 0});
        object.SetAngle(static_cast<float>(Sides::ToAngle(line.side)));
        // A diagonal step spans the diagonal of a cell.
        const float stretch =
            Sides::IsSlanted(line.side) ? 1 / std::sin(std::numbers::pi_v<float> / 4) : 1;
        // About 1.414 for a slanted side. Only x is stretched, because the strip that Animate
        // builds runs along the wave's local x axis, which the angle above turns to the line's
        // side.
        object.SetLocalScale({stretch, 1, 1});
        last = wave;
        if (const auto renderer = object.GetComponent<SlotRenderer>())
            waves.push_back(Animate(renderer, std::clamp(line.size, 1, maxSize)));
    }
    co_yield Parallel(std::move(waves));
    // Parallel covers the waves that have a renderer; this also waits for the last wave's clip if
    // it has none.
    if (last)
        co_yield last->WaitPlaying();
    if (explosion)
        explosion->Clear();
}

Routine LinedExplosionLogicProvider::Animate(Handle<SlotRenderer> renderer, int size) {
    if (!renderer)
        co_return;
    renderer->Object().SetActive(true);
    const TextureUse& read = renderer->InstanceMaterial().TextureProperty(mainTexture);
    // The wave's length in cells: a texture scale of 0.5 gives 2. The lower bound avoids a
    // division by zero and limits the length to 100.
    const float waveSize = 1 / std::max(read.scale.x, .01f);
    const Handle<ContentAnimator> animator = renderer->Object().GetComponent<ContentAnimator>();
    if (animator)
        animator->Play(awakeClip);

    std::vector<int2> cells;
    // Both ends count, so a size of 3 gives four cells, 0 to 3.
    for (int x = 0; x <= size; ++x)
        cells.emplace_back(x, 0);
    renderer->RebuildImmediate(cells);

    // Here t counts cells. With a wave of 2 cells and a size of 3 it runs from 0 to 5, and the
    // offset falls from 1 through 0 at t = 2 towards -1.5, by which time the wave has passed the
    // whole strip.
    for (float t = 0; t < waveSize + static_cast<float>(size);) {
        // Checked after each step, since the object may be destroyed while the wave runs.
        if (!renderer)
            co_return;
        renderer->InstanceMaterial().TextureProperty(mainTexture).offset.x = 1 - t / waveSize;
        co_yield NextStep;
        // Unscaled time, so slowing or stopping the game's time scale does not hold the wave up.
        // One cell takes `cellTime`.
        t += FrameTime::UnscaledDelta() / cellTime;
    }
    if (animator)
        co_yield animator->WaitPlaying();
    if (!renderer)
        co_return;
    renderer->Clear();
    renderer->InstanceMaterial().TextureProperty(mainTexture).offset.x = -100;
}

} // namespace KMatchThree::inline Core
