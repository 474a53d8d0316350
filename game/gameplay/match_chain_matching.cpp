/*
 * Resolves a path once its finger has lifted. Matching takes the released flag, counts the move
 * and waits for either Mixing or LineMatching, then clears what is left of the path. Both of these
 * empty the selection as they go, so they read all they need from it first.
 */
#include "base/serialization/serializator.h"
#include "base/utilities/easing.h"
#include "framework/spaces/space_time.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/hit_context.h"
#include "game/board/slot.h"
#include "game/board/slots.h"
#include "game/content/chip.h"
#include "game/content/chip_mix.h"
#include "game/gameplay/match_chain_gameplay.h"
#include "game/gameplay/puzzle_simulation.h"

#include <algorithm>
#include <climits>

namespace KMatchThree::inline Core {
namespace {

// Seconds of board time between two chips of an unwinding path, and of the slide of a mix.
constexpr float hitInterval = .05f;
constexpr float mixDuration = .3f;

// Holds the chip where the slide puts it, and lets it go however the slide ends.
class PositionLock {
public:
    explicit PositionLock(std::shared_ptr<Chip> chip) : chip(std::move(chip)) {
        // The parameter hides the member and has been moved from, so the chip is reached through
        // this. It must not be null.
        this->chip->lockPosition = true;
    }
    PositionLock(const PositionLock&) = delete;
    PositionLock& operator=(const PositionLock&) = delete;
    ~PositionLock() { chip->lockPosition = false; }

private:
    std::shared_ptr<Chip> chip;
};

} // namespace

bool MatchChainGameplay::Combination::IsSuitable(
    std::span<const std::shared_ptr<Slot>> slots) const {
    // The test for an empty path stands apart from count, which may be zero: without slots, the
    // subtraction of the extremes below would overflow.
    if (slots.empty() || static_cast<int>(slots.size()) < count)
        return false;
    int xmin = INT_MAX;
    int xmax = INT_MIN;
    int ymin = INT_MAX;
    int ymax = INT_MIN;
    for (const auto& slot : slots) {
        xmin = std::min(xmin, slot->coordinate.X());
        xmax = std::max(xmax, slot->coordinate.X());
        ymin = std::min(ymin, slot->coordinate.Y());
        ymax = std::max(ymax, slot->coordinate.Y());
    }
    // Slots in columns 2 to 5 of a single row give a width of 5 - 2 + 1 = 4 and a height of 1.
    const int height = ymax - ymin + 1;
    const int width = xmax - xmin + 1;
    if (height < verticalCount || width < horizontalCount)
        return false;
    if (verticalCount == horizontalCount)
        return true;
    // A path of three rows and three columns fails a rule of 1 row and 3 columns, since 3 < 3 is
    // false, but suits one of 3 rows and 1 column.
    return Vertical() ? height >= width : height < width;
}

Routine MatchChainGameplay::Matching() {
    stackFilling = false;
    // Only the path that the player let go of is a move. A matching pass after a refill, or one
    // that a script or booster queued while a path was being drawn, drops whatever it finds.
    const bool move = std::exchange(released, false);
    if (!move || SelectedSlots().size() < 2) {
        ClearOverlays();
        if (const auto set = GetSlots())
            set->ClearSelection();
        UpdateStackLine();
        if (!move)
            stackColor = ItemColorInfo::None;
        co_return;
    }
    if (!AllowToMove())
        co_return;
    OnNextTurn();
    if (GetSelectedMixRecipe())
        co_yield Mixing();
    else
        co_yield LineMatching();
    if (const auto set = GetSlots())
        set->ClearSelection();
    UpdateStackLine();
    // Reset only now, because LineMatching gives the path's colour to the bomb after the hits.
    stackColor = ItemColorInfo::None;
}

Routine MatchChainGameplay::LineMatching() {
    const auto board = GetField();
    const auto home = Context();
    const auto set = GetSlots();
    if (!board || !home || !set)
        co_return;
    const std::vector<std::shared_ptr<Slot>> path = set->selection;
    // The slot and the rule are chosen before the first hit: afterwards the chips may be gone and
    // the selection is empty.
    const auto bombSlot = GetSlotForBomb();
    const auto combination = FindCombination();
    ClearOverlays();
    const auto hit = std::make_shared<HitContext>(*home, path, HitReason::Matching);
    const int birthDate = ++matchDate;
    // A simulation may forbid waiting, and the whole path is then hit in one step. Otherwise five
    // chips take 5 * 0.05 = 0.25 seconds.
    const bool waits = !Simulation() || Simulation()->AllowToWait();

    for (auto slot = path.rbegin(); slot != path.rend(); ++slot) {
        (*slot)->HitAndScore(hit);
        set->Unselect(*slot);
        board->Explode((*slot)->Position(), unselectBouncing);
        UpdateStackLine();
        if (waits)
            co_yield Time().Wait(hitInterval);
    }

    // Other routines run during the waits, so the slot may have gone by now.
    if (!bombSlot || !combination || !bombSlot->IsAlive())
        co_return;
    const auto prototype = LevelContent::GetItem<Chip>(combination->bomb);
    if (!prototype)
        co_return;
    const auto bomb = Clone(prototype);
    if (stackColor.type == ItemColor::Known) {
        auto colour = std::make_shared<ColoredVariable>();
        colour->info = stackColor;
        bomb->SetupVariable(colour);
    }
    bomb->emitType = SlotContent::EmitType::Matching;
    bomb->birthDate = birthDate;
    bomb->SetPosition(bombSlot->Position());
    board->AddContent(bomb);
    bombSlot->AddContent(bomb);
    bomb->SetLocalPosition({0, 0});
}

Routine MatchChainGameplay::Mixing() {
    const auto board = GetField();
    const auto set = GetSlots();
    if (!board || !set || set->selection.size() != 2)
        co_return;
    const auto a = set->selection[0];
    const auto b = set->selection[1];
    // Asked before the loop, because the answer needs exactly two selected slots and the first
    // Unselect leaves one.
    const auto recipe = GetSelectedMixRecipe();
    for (const auto& slot : {a, b}) {
        set->Unselect(slot);
        board->Explode(slot->Position(), unselectBouncing);
    }
    UpdateStackLine();
    if (!recipe)
        co_return;
    const auto chipA = std::dynamic_pointer_cast<Chip>(a->GetCurrentContent());
    const auto chipB = std::dynamic_pointer_cast<Chip>(b->GetCurrentContent());
    const auto prototype = LevelContent::GetItem<ChipMix>(recipe->mix);
    if (!chipA || !chipB || !prototype)
        co_return;

    // Chip A slides onto chip B, which stays.
    const Vector2 posA = chipA->Position();
    const Vector2 posB = chipB->Position();
    // The lock lives in the routine's frame, so it lasts through the wait for the mix and is also
    // undone if the routine is destroyed early.
    const PositionLock lock(chipA);
    if (!Simulation() || Simulation()->AllowAnimations())
        for (float t = 0; t < mixDuration;) {
            const float e = EasingFunctions::InOutQuad(t / mixDuration);
            chipA->SetPosition(posA + (posB - posA) * std::clamp(e, 0.f, 1.f));
            co_yield NextStep;
            t += Time().Delta();
        }
    // The loop stops without drawing its last step, so the exact end is set here, also when the
    // slide is skipped.
    chipA->SetPosition(posB);

    const auto mix = Clone(prototype);
    mix->SetRandom(Random().NewRandom());
    mix->SetPosition(chipB->Position());
    if (const SlotModule* const module = chipB->GetSlotModule())
        mix->slot = module->Slot();
    mix->SetChips(chipB, chipA);
    ++matchDate;
    board->AddContent(mix);
    // Keeps Matching, and with it the turn, waiting until the mix has ended.
    while (mix->IsAlive())
        co_yield NextStep;
}

} // namespace KMatchThree::inline Core
