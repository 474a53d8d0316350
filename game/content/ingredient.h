#pragma once

#include "game/content/chip.h"
#include "game/content/slot_modifier.h"
#include "game/gameplay/reactions.h"

namespace KMatchThree::inline Core {

// A chip without colour that the player brings down to a collecting slot. Away from one it
// ignores every hit; on one, the board's ingredient reaction collects it after the next match or
// fall, and a hit there destroys it as usual.
class Ingredient : public Destroyable<Chip, IDestroyable> {
public:
    Ingredient() { SetColorInfo(ItemColorInfo::None); }

    // Only on a collecting slot.
    bool CanBeHit(const HitContext* hitContext) const override;
    // Whether its main slot holds a collecting slot's mark.
    bool IsCollected() const;

    // Its own removal, when a hit destroys it.
    Routine Destroying() override;
    // Plays "Destroying" to its end, then leaves its slots. The ingredient is not killed.
    virtual Routine Collecting();

    // Books its reward, announces the start of its destruction with a reaction's hit on its slot
    // and starts its collecting on the board's core. Any loop it plays, such as the selection of
    // an earlier tap, is stopped first, so that the collecting clip is not held back behind it.
    // A second call does nothing.
    void Collect();
    // Once Collect was called: it leaves, or has left, the board without being killed.
    bool WasCollected() const { return collected; }

private:
    bool collected = false;
};

// The mark of a collecting slot, under the slot's chip. It brings the board's ingredient reaction.
class IngredientTarget final : public SlotModifier {
public:
    // Collects the ingredients that stand on collecting slots, once a match or a fall has settled,
    // and lets gravity fill their cells again.
    class IngredientTargetReaction final : public Reaction {
    public:
        int GetPriority() const override { return 2; }
        Type GetReactionType() const override {
            return static_cast<Type>(static_cast<int>(Type::Match) |
                                     static_cast<int>(Type::Gravity));
        }
        Routine React() override;
    };

    void OnAddToSpace(Space& space) override;
};

} // namespace KMatchThree::inline Core
