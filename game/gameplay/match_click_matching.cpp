/*
 * Plays out the move that a tap has chosen, as routines that spread over frames. Matching starts
 * from matchingSlot and either mixes a bomb with its neighbour, resolves a colour group, or ends
 * without spending a move. MatchGroup slides the plain chips together, hits the slots, scores and
 * lets MakeBomb leave a bomb. Both paths advance matchDate and report the turn through OnNextTurn,
 * and they skip their slides when a simulation forbids animations.
 */
#include "base/serialization/serializator.h"
#include "base/utilities/easing.h"
#include "engine/app/frame_time.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/hit_context.h"
#include "game/board/slot.h"
#include "game/board/slot_module.h"
#include "game/content/bomb.h"
#include "game/content/chip.h"
#include "game/content/chip_mix.h"
#include "game/gameplay/match_click_gameplay.h"
#include "game/gameplay/puzzle_simulation.h"
#include "game/gameplay/score.h"
#include "game/presentation/level_content_animator.h"

#include <algorithm>

namespace KMatchThree::inline Core {
namespace {

// Seconds in which a tapped bomb's partner slides onto it.
constexpr float slideDuration = .2f;
// A gathering takes a seventh of a second of unscaled time.
constexpr float gatherSpeed = 7;

std::shared_ptr<Slot> HomeOf(const SlotContent& content) {
    const SlotModule* const module = content.GetSlotModule();
    return module ? module->Slot() : nullptr;
}

} // namespace

Routine MatchClickGameplay::Matching() {
    // The slot may have been cleared when the task started, or have died since the release.
    if (!matchingSlot || !matchingSlot->IsAlive())
        co_return;
    if (const auto bomb =
            std::dynamic_pointer_cast<BombChipBase>(matchingSlot->GetCurrentContent())) {
        std::shared_ptr<Chip> neighbour;
        // A recipe takes precedence over a colour match. A bomb without one falls through and is
        // treated like any other member of a group.
        if (auto recipe = FindNeighbourRecipe(*bomb, *matchingSlot, neighbour)) {
            co_yield Mixing(std::move(recipe), std::move(neighbour), bomb);
            co_return;
        }
    }
    auto slots = Matcher({}, matchingSlot);
    // A lone chip is no move.
    if (slots.size() < 2)
        co_return;
    co_yield MatchGroup(std::move(slots));
}

// The parameters are taken by value because the routine outlives the call that made it; its frame
// keeps the recipe and both chips alive between steps.
Routine MatchClickGameplay::Mixing(std::shared_ptr<ChipMixRecipe> recipe,
                                   std::shared_ptr<Chip> chip, std::shared_ptr<Chip> bomb) {
    const auto board = GetField();
    if (!board)
        co_return;
    // The move counts before the slide: the mix is under way once the bomb is tapped.
    OnNextTurn();
    // Both ends are read once, before the chip moves, so that each frame is placed on the same
    // line. The module gives the place on the board, and the chip's own position stands in when it
    // has no module.
    const Vector2 from =
        chip->GetSlotModule() ? chip->GetSlotModule()->Position() : chip->Position();
    const Vector2 to = bomb->GetSlotModule() ? bomb->GetSlotModule()->Position() : bomb->Position();
    if (!Simulation() || Simulation()->AllowAnimations())
        for (float t = 0; t < slideDuration;) {
            const float eased = EasingFunctions::InOutQuad(t / slideDuration);
            chip->SetPosition(from + (to - from) * std::clamp(eased, 0.f, 1.f));
            co_yield NextStep;
            t += FrameTime::Delta();
        }
    const auto source = LevelContent::GetItem<ChipMix>(recipe->mix);
    if (!source)
        co_return;
    const auto mix = Clone(source);
    mix->SetRandom(Random().NewRandom());
    mix->SetPosition(bomb->Position());
    mix->slot = HomeOf(*bomb);
    mix->SetChips(bomb, chip);
    ++matchDate;
    board->AddContent(mix);
    // Keeps the matching task running until the mix has finished its work. The local pointer keeps
    // the object valid for this test.
    while (mix->IsAlive())
        co_yield NextStep;
}

// The order matters: the chips gather, the slots are hit, the score is added, the bomb is made,
// and only then is the turn reported.
Routine MatchClickGameplay::MatchGroup(std::vector<std::shared_ptr<Slot>> slots) {
    const auto board = GetField();
    const auto home = Context();
    if (!board || !home)
        co_return;
    // One context is shared by all the slots, so they are hit as a single match.
    const auto hit = std::make_shared<HitContext>(*home, slots, HitReason::Matching);
    ++matchDate;

    // The plain chips gather; the special contents of the group are hit where they stand.
    std::vector<std::shared_ptr<SlotContent>> defaults;
    for (const auto& content : ContentsOf(slots))
        if (content->IsDefault())
            defaults.push_back(content);

    // A group tapped on one of its special contents gathers to the nearest plain chip.
    const auto tapped = matchingSlot->GetCurrentContent();
    // A group without plain chips keeps the tapped slot as its target.
    if (!defaults.empty() && !(tapped && tapped->IsDefault())) {
        std::shared_ptr<Slot> nearest;
        int distance = 0;
        for (const auto& content : defaults) {
            // The cast yields null for a missing module and for one of another kind, so such
            // contents cannot become the target.
            const auto* const module =
                dynamic_cast<const SingleSlotModule*>(content->GetSlotModule());
            const auto slot = module ? module->Slot() : nullptr;
            if (!slot)
                continue;
            const int reach = module->Center().FourSideDistanceTo(matchingSlot->coordinate);
            // The strict comparison keeps the earlier chip on a tie: with distances 2, 1 and 1 the
            // second one wins.
            if (!nearest || reach < distance) {
                nearest = slot;
                distance = reach;
            }
        }
        if (nearest)
            matchingSlot = nearest;
    }
    const auto target = matchingSlot;
    board->Explode(target->Position(), matchBouncing);
    if (Animator())
        Animator()->PlaySound("Gather");

    if (!Simulation() || Simulation()->AllowAnimations())
        for (float t = 0; t < 1;) {
            for (const auto& content : defaults) {
                // Checked again in each frame, because a chip can die or lose its slot while the
                // routine is suspended.
                const SlotModule* const module = content->GetSlotModule();
                if (!content->IsAlive() || !module || !module->HasSlot())
                    continue;
                // Starts from the module's place and not from the chip's last position, so the
                // motion stays linear. With unscaled frames of .05 seconds, t takes the values 0,
                // .35 and .7 before the loop ends.
                const Vector2 from = module->Position();
                content->SetPosition(from + (target->Position() - from) * std::clamp(t, 0.f, 1.f));
            }
            co_yield NextStep;
            t += FrameTime::UnscaledDelta() * gatherSpeed;
        }

    int points = 0;
    for (const auto& slot : slots)
        points += slot->Hit(hit);
    if (points >= 1) {
        if (GetScore())
            GetScore()->AddScore(points);
        target->ShowScoreEffect(points, target->GetCurrentColor());
    }

    // A bomb needs a plain chip to take its colour from, so a group of special contents alone
    // leaves none.
    if (!defaults.empty()) {
        MakeBomb(ContentsOf(slots), defaults.front());
    }
    // The slide stops short of its end, and may not have run at all, so the surviving chips are
    // put exactly on the target.
    for (const auto& content : defaults)
        if (content->IsAlive())
            content->SetPosition(target->Position());
    OnNextTurn();
}

// Does nothing if no combination fits or the catalogue lacks its chip. The catalogue's own item is
// cloned and stays unchanged.
void MatchClickGameplay::MakeBomb(const std::vector<std::shared_ptr<SlotContent>>& contents,
                                  const std::shared_ptr<SlotContent>& paint) {
    const auto combination = FindCombination(contents);
    const auto source = combination ? LevelContent::GetItem<Chip>(combination->bomb) : nullptr;
    const auto board = GetField();
    if (!source || !board || !matchingSlot)
        return;
    const auto bomb = Clone(source);
    // Ties the bomb to the match that MatchGroup has just counted.
    bomb->birthDate = matchDate;
    bomb->SetPosition(matchingSlot->Position());
    // Only a bomb that can carry a colour receives the one from the paint content.
    if (dynamic_cast<IColored*>(bomb.get())) {
        auto colour = std::make_shared<ColoredVariable>();
        colour->info = paint->ColorInfo();
        bomb->SetupVariable(colour);
    }
    bomb->emitType = SlotContent::EmitType::Matching;
    board->AddContent(bomb);
    matchingSlot->AddContent(bomb);
}

} // namespace KMatchThree::inline Core
