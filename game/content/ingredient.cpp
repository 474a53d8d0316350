/*
 * Takes an ingredient off the board once its main slot carries an IngredientTarget mark. A mark
 * that enters the space emits a reaction, which gathers the ingredients on marked slots, calls
 * Collect on them, waits until they have left their slots and then completes to gravity. Collect
 * pays the reward and runs Collecting as a coroutine of the board; a hit that destroys the
 * ingredient reaches the same Collecting through Destroying.
 */
#include "game/content/ingredient.h"

#include "framework/contexts/live_context.h"
#include "game/board/field.h"
#include "game/board/hit_context.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slot_module.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/score.h"
#include "game/presentation/level_content_animator.h"

#include <algorithm>

namespace KMatchThree::inline Core {

bool Ingredient::CanBeHit(const HitContext* /*hitContext*/) const {
    return IsCollected();
}

bool Ingredient::IsCollected() const {
    const SlotModule* const module = GetSlotModule();
    const auto slot = module ? module->Slot() : nullptr;
    return slot && slot->HasContent<IngredientTarget>();
}

Routine Ingredient::Destroying() {
    co_yield Collecting();
}

Routine Ingredient::Collecting() {
    if (const auto animator = Animator())
        co_yield animator->PlayClipAndWait("Destroying");
    // Reached without an animator too. React waits for the slot to be given up here, since
    // collecting leaves the ingredient alive.
    BreakParent();
}

void Ingredient::Collect() {
    if (collected)
        return;
    // Set before the event below is raised, so that a handler calling Collect again is turned
    // back.
    collected = true;
    OnUnselect();
    StopFlashing();
    if (const auto& animator = Animator())
        animator->StopLoops();

    if (const int points = ScoreReward(); points > 0) {
        if (const auto turnLoop = Gameplay(); turnLoop && turnLoop->GetScore())
            turnLoop->GetScore()->AddScore(points);
        ShowScoreEffect(points, ColorInfo());
    }
    const SlotModule* const module = GetSlotModule();
    const auto slot = module ? module->Slot() : nullptr;
    if (const auto& hub = Events(); hub && slot) {
        // The hit lives on the stack, so a handler may use its pointer only during Raise.
        HitContext hit(*RequireContext(), slot, HitReason::Reaction);
        hub->onStartDestroying.Raise(*this, &hit);
    }
    if (const auto board = GetField())
        board->coroutine.Run(Collecting());
}

void IngredientTarget::OnAddToSpace(Space& space) {
    SlotModifier::OnAddToSpace(space);
    if (const auto board = GetField())
        std::ignore = Reactions::Emit<IngredientTargetReaction>(*board);
}

Routine IngredientTarget::IngredientTargetReaction::React() {
    const auto home = RequireContext();
    const auto targets = home->GetAll<IngredientTarget>().ToList();
    // The reaction kills itself when no mark is left; marks without an ingredient merely end this
    // run.
    if (targets.empty()) {
        Kill();
        co_return;
    }
    std::vector<std::shared_ptr<Ingredient>> ingredients;
    for (const auto& target : targets) {
        const SlotModule* const module = target->GetSlotModule();
        const auto slot = module ? module->Slot() : nullptr;
        const auto ingredient = slot ? slot->GetContent<Ingredient>() : nullptr;
        // One that is already being destroyed runs Collecting by itself, and the search keeps an
        // ingredient found through two marks from being listed twice.
        if (ingredient && ingredient->IsCollected() && !ingredient->IsDestroying() &&
            std::ranges::find(ingredients, ingredient) == ingredients.end())
            ingredients.push_back(ingredient);
    }
    if (ingredients.empty())
        co_return;
    for (const auto& ingredient : ingredients)
        ingredient->Collect();
    const auto present = [](const std::shared_ptr<Ingredient>& ingredient) {
        const SlotModule* const module = ingredient->GetSlotModule();
        return ingredient->IsAlive() && module && module->HasSlot();
    };
    while (std::ranges::any_of(ingredients, present))
        co_yield NextStep;
    co_yield Reactor::Result::CompleteToGravity;
}

} // namespace KMatchThree::inline Core
