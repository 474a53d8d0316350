#pragma once

#include "game/board/item_color.h"
#include "game/presentation/effect_body.h"

#include <memory>
#include <vector>

namespace KMatchThree::inline Core {

class Slot;
class SlotRenderer;

// Marks a body that flashes a group of slots. Its slot renderer, on the root or below it, draws
// the flash.
class SlotHighlighterEffectTag final : public BaseBehaviour {};

// Flashes the slots that a match or a bomb is about to hit: a mesh over them whose texture grows
// out of the centre slot while its tint fades, over 0.4 s of the board's clock. It holds a ticket
// of the board's matching pool meanwhile, so the turn loop waits for the flash.
class SlotHighlighterLogicProvider final : public IEffectLogicProvider {
public:
    static constexpr float duration = .4f;

    struct Callback final : IEffectCallback {
        Callback() = default;
        Callback(std::vector<std::shared_ptr<Slot>> slots, std::shared_ptr<Slot> center,
                 ItemColorInfo colorInfo)
            : slots(std::move(slots)), center(std::move(center)), colorInfo(colorInfo) {}

        std::vector<std::shared_ptr<Slot>> slots;
        // Where the effect stands.
        std::shared_ptr<Slot> center;
        // A colour that is not known takes that of the centre slot.
        ItemColorInfo colorInfo;
    };

    bool IsSuitable(const EffectBody& effectBody) const override;
    Routine Logic(std::shared_ptr<LiveContext> context,
                  std::shared_ptr<const EffectCallbacks> callbacks,
                  std::shared_ptr<Effect> effect) const override;

private:
    static Routine Flashing(std::shared_ptr<LiveContext> context, Callback record,
                            Lease<EffectBody> body);
};

} // namespace KMatchThree::inline Core
