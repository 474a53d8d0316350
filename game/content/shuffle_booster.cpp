/*
 * Gathers the board's chips at its centre, shuffles them there and flies them out to their slots,
 * in time with an animation. SlotLogic runs the whole sequence and waits twice for the animation's
 * "Open" event, which reaches it through the shared flag open. MoveChip flies a single chip, and
 * the flights of each phase run in parallel. A gravity task is queued once the last chip has
 * landed.
 */
#include "game/content/shuffle_booster.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/easing.h"
#include "base/utilities/k_math.h"
#include "base/utilities/k_random.h"
#include "framework/routines/coroutine_extensions.h"
#include "framework/spaces/space_time.h"
#include "game/board/field.h"
#include "game/board/slot.h"
#include "game/board/slot_module.h"
#include "game/board/slots.h"
#include "game/content/chip.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/level_gameplay.h"

#include <algorithm>
#include <utility>

namespace KMatchThree::inline Core {
namespace {

constexpr std::string_view openEvent = "Open";
constexpr float arcHeight = 1.4f;
constexpr float arrivalSlack = 1e-4f;

} // namespace

void ShuffleBooster::Serialize(Writer& writer) const {
    FieldBoosterSlotBased::Serialize(writer);
    writer.Write("putChipBouncing", putChipBouncing);
}

void ShuffleBooster::Deserialize(const Reader& reader) {
    FieldBoosterSlotBased::Deserialize(reader);
    reader.Read("putChipBouncing", putChipBouncing);
}

bool ShuffleBooster::FilterSlot(const Slot& slot) const {
    return slot.GetCurrentContent() != nullptr;
}

Routine ShuffleBooster::SlotLogic(std::shared_ptr<Slot> /*slot*/) {
    const auto board = GetField();
    const auto gameplay = Gameplay();
    const auto slots = gameplay ? gameplay->GetSlots() : nullptr;
    if (!board || !slots)
        co_return;

    SetPosition(slots->edge.Center());
    open = false;
    const RunningRoutine animation = board->coroutine.Run(
        PlayAnimation([owner = weak_from_this()](const std::optional<std::string>& name) {
            const auto self = std::static_pointer_cast<ShuffleBooster>(owner.lock());
            if (self && name == openEvent)
                self->open = true;
        }));

    std::vector<std::shared_ptr<Chip>> chips;
    for (const auto& [cell, slot] : slots->all)
        if (auto chip = std::dynamic_pointer_cast<Chip>(slot->GetCurrentContent()))
            chips.push_back(std::move(chip));

    // The wait also ends when the animation stops, so an animation that never sends the event
    // cannot hold up the booster.
    while (!open && animation.IsRunning())
        co_yield NextStep;
    std::vector<Routine> flights;
    for (const auto& chip : chips)
        flights.push_back(MoveChip(chip, Position()));
    co_yield Parallel(std::exchange(flights, {}));

    for (const auto& chip : chips)
        chip->SetEnabled(false);
    // The booster is spent only if the shuffle succeeds; the chips fly back out either way.
    if (gameplay->Shuffle(chips, false))
        Redeem();
    // Cleared so that the loop below waits for another event instead of passing on the one already
    // seen.
    open = false;

    while (!open && animation.IsRunning())
        co_yield NextStep;
    for (const auto& chip : chips)
        chip->SetEnabled(true);
    for (const auto& chip : chips) {
        // Read after the shuffle, so the module gives the chip's new place. A chip without a
        // module takes its present position as its target.
        const auto* const module = chip->GetSlotModule();
        const Vector2 target = module ? module->Position() : chip->Position();
        flights.push_back(
            ContinueWith(MoveChip(chip, target), [owner = weak_from_this(),
                                                  board = std::weak_ptr<Field>(board), target] {
                const auto self = std::static_pointer_cast<ShuffleBooster>(owner.lock());
                if (const auto field = board.lock(); self && field)
                    field->Explode(target, self->putChipBouncing);
            }));
    }
    co_yield Parallel(std::exchange(flights, {}));
    gameplay->NextTask<GravityTask>();
}

Routine ShuffleBooster::MoveChip(std::shared_ptr<Chip> chip, Vector2 targetPosition) {
    if (!chip)
        co_return;
    const Vector2 start = chip->Position();
    // The random delay and duration keep the chips from moving as one block.
    co_yield Time().Wait(Random().Range(0.f, .3f));
    const float duration = Random().ValueRange({1.f, 1.5f});
    // The board's core steps several times a frame, so the flight follows the space's clock
    // rather than adding a frame's delta at every step.
    const float begin = Time().AbsoluteTime();
    for (float t = 0; t < 1;) {
        const float eased =
            std::clamp(EasingFunctions::Ease(t, EasingFunctions::Easing::InOutCubic), 0.f, 1.f);
        chip->SetPosition(start + (targetPosition - start) * eased +
                          Vector2(0, arcHeight * KMath::SinNatural(t)));
        co_yield NextStep;
        // A chip set down a hair short of its target would not be moved onto it: such a hair
        // counts as arrived.
        t = duration > 0 ? (Time().AbsoluteTime() - begin) / duration : 1;
        // With a duration of 1.5 and 1.4999 elapsed, t is about 0.99993, which is above 0.9999 and
        // so becomes 1, ending the loop.
        if (t > 1 - arrivalSlack)
            t = 1;
    }
    // The loop ends before placing the chip at t = 1, so the exact target is set here, free of
    // easing and arc.
    chip->SetPosition(targetPosition);
}

} // namespace KMatchThree::inline Core
