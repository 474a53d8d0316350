#pragma once

#include "base/utilities/int2.h"
#include "base/utilities/sides.h"
#include "game/presentation/effect_body.h"

#include <memory>
#include <vector>

namespace Kovalt {

class ContentAnimator;

} // namespace Kovalt

namespace KMatchThree::inline Core {

class SlotRenderer;

// The root component of a line-explosion body. Its authored wave points to the right and is the
// first of its waves; the others are copies of it, made as an explosion needs them and kept for
// every later explosion of the body.
class LinedExplosionEffect final : public BaseBehaviour {
public:
    static void Describe(FieldTable<LinedExplosionEffect>& table);

    // Placed at the body's origin, unturned, unscaled and switched off. An index past the waves
    // made so far makes one more.
    Handle<ContentAnimator> GetWave(int index);
    // Switches every wave off.
    void Clear();
    const std::vector<Handle<ContentAnimator>>& Waves() const { return waves; }

    Handle<ContentAnimator> rightWave;

private:
    std::vector<Handle<ContentAnimator>> waves;
};

// Sends a wave along each line of a line bomb or mix: a strip of cells from the bomb outwards,
// over which the wave image slides one cell per 0.05 s of real time, whatever the board's speed.
class LinedExplosionLogicProvider final : public IEffectLogicProvider {
public:
    static constexpr float cellTime = .05f;
    static constexpr int maxSize = 12;

    // One line of an explosion. The emitter raises its size while the explosion runs.
    class LineInfo {
    public:
        LineInfo(Side side, int offset);

        // Whether it is the line that those would make.
        bool Equal(Side side, int offset) const;

        // The sideways shift in cells: a quarter turn counter-clockwise from the side, times the
        // offset that it was made with.
        int2 offset;
        // The cells that it reaches.
        int size = 0;
        Side side = Side::Null;

    private:
        static int2 ShiftOf(Side side, int offset);
    };

    using Lines = std::vector<std::shared_ptr<LineInfo>>;

    // The emitter's own list, which it fills after the emission. The effect does not keep it: an
    // explosion that has no lines yet waits for as long as its emitter holds the list.
    struct Callback final : IEffectCallback {
        Callback() = default;
        explicit Callback(const std::shared_ptr<Lines>& lines) : lines(lines) {}

        std::weak_ptr<Lines> lines;
    };

    bool IsSuitable(const EffectBody& effectBody) const override;
    Routine Logic(std::shared_ptr<LiveContext> context,
                  std::shared_ptr<const EffectCallbacks> callbacks,
                  std::shared_ptr<Effect> effect) const override;

    // One wave over `size` cells past its own, on the renderer of the wave's object.
    static Routine Animate(Handle<SlotRenderer> renderer, int size);

private:
    static Routine Exploding(std::weak_ptr<Lines> emitted, Lease<EffectBody> body);
};

} // namespace KMatchThree::inline Core
