/*
 * Finds the swaps that would achieve something on the current board and flashes one of them as a
 * hint. The search is a lazy generator: it walks pairs of neighbouring slots and rates each by a
 * mix recipe, or by exchanging the two chips in place, running the match analysis and exchanging
 * them back. A caller that needs only a yes or no stops at the first move, while the hint collects
 * the full list to sort it. The trial works on the real slots, so it is undone before a move is
 * yielded.
 */
#include "base/utilities/random_extensions.h"
#include "game/board/slot.h"
#include "game/board/slots.h"
#include "game/content/chip.h"
#include "game/content/chip_mix.h"
#include "game/gameplay/match_three_gameplay.h"

#include <algorithm>

namespace KMatchThree::inline Core {

Sequence<MatchThreeGameplay::Move> MatchThreeGameplay::FindMoves() {
    return Sequence<Move>(&MatchThreeGameplay::Moves,
                          std::static_pointer_cast<MatchThreeGameplay>(shared_from_this()));
}

// The owner comes by value, so the coroutine frame holds a share of it and the gameplay stays
// alive while a search is suspended between two moves.
Generator<MatchThreeGameplay::Move>
MatchThreeGameplay::Moves(std::shared_ptr<MatchThreeGameplay> owner) {
    const auto set = owner->GetSlots();
    if (!set)
        co_return;
    // The right and upper neighbours alone: each pair once.
    for (const Side axis : {Side::Right, Side::Top}) {
        for (const auto& [coordinate, slot] : Slots::Map(set->all)) {
            const auto near = (*slot)[axis];
            if (!slot->IsInteractable() || !near || !near->IsInteractable())
                continue;
            const auto chipA = std::dynamic_pointer_cast<Chip>(slot->GetCurrentContent());
            const auto chipB = std::dynamic_pointer_cast<Chip>(near->GetCurrentContent());
            if (!chipA || !chipB)
                continue;
            Move move{slot->coordinate, near->coordinate, nullptr, 0};

            // Rated as the swap will treat it: a recipe whose mix is missing is an exchange.
            if (owner->FindRecipe(*chipA, *chipB)) {
                move.potencial = mixPotencial;
                move.solution = std::make_shared<Solution>(
                    std::vector<std::shared_ptr<SlotContent>>{chipA, chipB}, owner->Context());
                co_yield std::move(move);
                continue;
            }

            // Exchanging two chips of one colour changes no match. A universal chip matches every
            // colour, yet moving it beside a pair of another does make one.
            const auto* const colourA = dynamic_cast<const IColored*>(chipA.get());
            const auto* const colourB = dynamic_cast<const IColored*>(chipB.get());
            if (colourA && colourB && colourA->ColorInfo().IsMatchWith(colourB->ColorInfo()) &&
                colourA->ColorInfo() == colourB->ColorInfo())
                continue;

            owner->TemporarySwap(move);
            const auto atA = owner->MatchAnaliz(slot);
            const auto atB = owner->MatchAnaliz(near);
            // The same call undoes the first, because it looks up what lies in the two slots now.
            // It has to come before the yield, or the caller would go on with the trial
            // arrangement.
            owner->TemporarySwap(move);
            // Either chip may complete a match in its new slot, so both ends count: potentials 3
            // and 4 rate the move 7. The solution is the single match with the higher potential,
            // and a tie goes to the neighbour's.
            move.potencial = (atA ? atA->potential : 0) + (atB ? atB->potential : 0);
            if (atA && atB)
                move.solution = atA->potential > atB->potential ? atA : atB;
            else
                move.solution = atA ? atA : atB;
            if (move.potencial > 0)
                co_yield std::move(move);
        }
    }
}

bool MatchThreeGameplay::IsThereAnyPotentialTurns() {
    const auto moves = FindMoves();
    return moves.begin() != moves.end();
}

void MatchThreeGameplay::TemporarySwap(const Move& move) {
    const auto set = GetSlots();
    if (!set)
        return;
    const auto slotA = set->all.find(move.A);
    const auto slotB = set->all.find(move.B);
    if (slotA == set->all.end() || slotB == set->all.end())
        return;
    const auto chipA = slotA->second->GetContent<Chip>();
    const auto chipB = slotB->second->GetContent<Chip>();
    if (!chipA || !chipB)
        return;
    // Both chips are held by shared pointers and detached before either is added, so a slot does
    // not receive its new chip while the old one is still in it.
    chipA->BreakParent();
    chipB->BreakParent();
    slotA->second->AddContent(chipB);
    slotB->second->AddContent(chipA);
}

void MatchThreeGameplay::ShowHint() {
    auto moves = FindMoves().ToList();
    if (moves.empty())
        return;
    std::ranges::stable_sort(moves, std::ranges::greater(), &Move::potencial);

    // Good moves that share no chip; the best one is always among them.
    std::vector<Move> kept;
    std::vector<std::shared_ptr<SlotContent>> taken;
    for (auto& move : moves) {
        // A yielded move has a solution: a mix builds one, and a sum above 0 needs at least one
        // match.
        const auto& contents = move.solution->contents;
        // A skipped move takes nothing. With potentials 9, 7 and 5, where the 7 shares a chip with
        // the 9 and the 5 only with the 7, the 9 and the 5 are kept.
        if (std::ranges::any_of(contents, [&taken](const auto& content) {
                return std::ranges::find(taken, content) != taken.end();
            }))
            continue;
        taken.insert(taken.end(), contents.begin(), contents.end());
        kept.push_back(std::move(move));
    }
    const Move shown = GetRandom(kept, &Random());
    if (shown.solution)
        for (const auto& content : shown.solution->contents)
            if (content && content->IsAlive())
                content->Flashing();
}

void MatchThreeGameplay::HideHint() {
    if (const auto set = GetSlots())
        for (const auto& [coordinate, slot] : set->all)
            if (const auto current = slot->GetCurrentContent())
                current->StopFlashing();
}

} // namespace KMatchThree::inline Core
