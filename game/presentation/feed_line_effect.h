#pragma once

#include "game/presentation/effect_body.h"

#include <memory>
#include <string_view>

namespace KMatchThree::inline Core {

// Marks a feed-line body, which also needs a line shape on its root or below it.
class FeedLineEffectTag final : public BaseBehaviour {};

// A line that grows from where the effect was emitted to the target of the first target provider,
// its free end moved by the first interpolator (or at 5 units a second), while the effect stays
// put. On arrival it calls the provider's action and then the completion record, stays while the
// emitter holds it, and ends with its "Destroying" sound and clip.
class FeedLineEffect final : public IEffectLogicProvider {
public:
    static constexpr std::string_view destroyingClip = "Destroying";

    // Shared with the emitter, who clears `hold` to let the line go.
    struct Callback final : IEffectCallback {
        explicit Callback(bool hold = false) : hold(hold) {}

        bool hold = false;
    };

    bool IsSuitable(const EffectBody& effectBody) const override;
    Routine Logic(std::shared_ptr<LiveContext> context,
                  std::shared_ptr<const EffectCallbacks> callbacks,
                  std::shared_ptr<Effect> effect) const override;

private:
    static Routine Feeding(std::shared_ptr<const EffectCallbacks> callbacks,
                           std::shared_ptr<Effect> effect);
};

} // namespace KMatchThree::inline Core
