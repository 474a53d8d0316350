#pragma once

#include "game/board/item_color.h"
#include "game/presentation/effect_body.h"

#include <string_view>

namespace KMatchThree::inline Core {

// Plays the body's "Start" clip and lasts as long as it plays.
class AnimationEffectLogicProvider final : public IEffectLogicProvider {
public:
    static constexpr std::string_view awakeClip = "Start";

    bool IsSuitable(const EffectBody& effectBody) const override;
    Routine Logic(std::shared_ptr<LiveContext> context,
                  std::shared_ptr<const EffectCallbacks> callbacks,
                  std::shared_ptr<Effect> effect) const override;
};

// Asks the body's sound names for "Start", and is done at once.
class SoundEffectLogicProvider final : public IEffectLogicProvider {
public:
    static constexpr std::string_view awakeClip = "Start";

    bool IsSuitable(const EffectBody& effectBody) const override;
    Routine Logic(std::shared_ptr<LiveContext> context,
                  std::shared_ptr<const EffectCallbacks> callbacks,
                  std::shared_ptr<Effect> effect) const override;
};

// Plays every particle system of the body until the last particle has died, then clears them, so
// that the body goes back to the pool empty.
class ParticlesEffectLogicProvider final : public IEffectLogicProvider {
public:
    bool IsSuitable(const EffectBody& effectBody) const override;
    Routine Logic(std::shared_ptr<LiveContext> context,
                  std::shared_ptr<const EffectCallbacks> callbacks,
                  std::shared_ptr<Effect> effect) const override;

private:
    static Routine Playing(Lease<EffectBody> body);
};

// Paints the body in the palette's colour of the item that caused the effect, and gives its
// colour-bound sprites theirs. It acts in its first step.
class RepaintEffectLogicProvider final : public IEffectLogicProvider {
public:
    // The colour to paint; only its ID counts.
    struct Callback final : IEffectCallback {
        Callback() = default;
        explicit Callback(ItemColorInfo colorInfo) : colorInfo(colorInfo) {}

        ItemColorInfo colorInfo;
    };

    bool IsSuitable(const EffectBody& effectBody) const override;
    Routine Logic(std::shared_ptr<LiveContext> context,
                  std::shared_ptr<const EffectCallbacks> callbacks,
                  std::shared_ptr<Effect> effect) const override;

private:
    static Routine Painting(std::shared_ptr<LiveContext> context,
                            std::shared_ptr<const EffectCallbacks> callbacks,
                            Lease<EffectBody> body);
};

} // namespace KMatchThree::inline Core
