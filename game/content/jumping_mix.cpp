/*
 * Runs the mix of two jumping bombs as several flights at once. Prepare settles the colour, pays
 * for and removes both chips, and brings the shared slot rating up to date, so it has to come
 * before Logic. Logic claims up to count slots and runs one Jump for each in parallel. A flight
 * that completes calls Land, which frees its slot and hits it, while Jump itself waits for the
 * effect to end.
 */
#include "game/content/jumping_mix.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/contexts/live_context.h"
#include "framework/routines/coroutine_extensions.h"
#include "game/board/field.h"
#include "game/board/hit_context.h"
#include "game/board/level_color_settings.h"
#include "game/board/slot.h"
#include "game/content/chip.h"
#include "game/presentation/effect.h"
#include "game/presentation/effect_providers.h"
#include "game/presentation/transition_effect.h"

#include <vector>

namespace KMatchThree::inline Core {

void JumpingMix::Prepare(const std::shared_ptr<Chip>& centerChip,
                         const std::shared_ptr<Chip>& secondChip) {
    // The second chip's colour comes first here, then the centre's, then a random one of the
    // level.
    if (const auto* const second = dynamic_cast<const IColored*>(secondChip.get()))
        colorInfo = second->ColorInfo();
    else if (const auto* const centre = dynamic_cast<const IColored*>(centerChip.get()))
        colorInfo = centre->ColorInfo();
    else if (const auto home = Context())
        if (const auto settings = home->GetArgument<LevelColorSettings>())
            colorInfo = ItemColorInfo::ByID(settings->GetRandomColorID(Random()));
    // The two bombs are paid as they go, as those of every other mix are.
    ScoreChips({centerChip.get(), secondChip.get()});
    // Both chips go only now, after their colours and rewards have been read.
    centerChip->HideAndKill();
    secondChip->HideAndKill();
    // Without a context the rating stays unset, and Logic then ends at once.
    if (const auto home = Context()) {
        rating = JumpingBomb::SlotRating::CreateOrFind(*home);
        rating->Refresh();
    }
}

Routine JumpingMix::Logic() {
    if (!rating)
        co_return;
    std::vector<Routine> jumps;
    // With count 3 and free slots rated 2, 1, 1 and 0, the flights go to the 2 and both 1s. With
    // two free slots there are just two flights, and a count of 0 or less gives none.
    for (int index = 0; index < count; ++index) {
        // Each claim takes its slot out of the next draw, which so takes the best of the rest.
        const auto target = Random().ValueRange(rating->GetTopRated());
        if (!target)
            break;
        rating->SetBusy(target, true);
        jumps.push_back(Jump(target));
    }
    if (jumps.empty())
        co_return;
    co_yield Parallel(std::move(jumps));
}

Routine JumpingMix::Jump(std::shared_ptr<Slot> target) {
    const auto board = GetField();
    if (!target)
        co_return;
    TransitionEffectLogicProvider::Callback flight;
    flight.destinationPoint = target->Position();
    // The callback holds weak pointers, so a flight keeps neither the mix nor the slot alive. If
    // either is gone on arrival, nothing is hit.
    flight.onComplete =
        [mix = std::weak_ptr(std::static_pointer_cast<JumpingMix>(shared_from_this())),
         slot = std::weak_ptr(target)] {
            const auto self = mix.lock();
            if (const auto landing = slot.lock(); self && landing)
                self->Land(landing);
        };
    const auto effect =
        board ? Effect::Emit(*board, effectName, Position(),
                             MakeEffectCallbacks(std::move(flight),
                                                 RepaintEffectLogicProvider::Callback(colorInfo)))
              : nullptr;
    // A missing board ends here too, as the effect is then null, so the board can be used
    // unchecked below. The claim is returned because no flight will land to do it.
    if (!Exists(effect)) {
        rating->SetBusy(target, false);
        co_return;
    }
    board->Explode(Position(), startExplosion);
    while (effect->IsAlive())
        co_yield NextStep;
    // A flight that was cut short gives its slot back too.
    rating->SetBusy(target, false);
}

void JumpingMix::Land(const std::shared_ptr<Slot>& target) {
    // Released ahead of the check below, so that a mix which has lost its board or context still
    // frees the slot.
    if (rating)
        rating->SetBusy(target, false);
    const auto board = GetField();
    const auto home = Context();
    if (!board || !home)
        return;
    // The push comes from where the flights began.
    board->Explode(Position(), endExplosion);
    board->Highlight({target}, target);
    target->HitAndScore(std::make_shared<HitContext>(*home, target, HitReason::BombExplosion));
}

// The colour and the rating are not written, as Prepare works them out for each mix.
void JumpingMix::Serialize(Writer& writer) const {
    ChipMix::Serialize(writer);
    writer.Write("count", count);
    writer.Write("startExplosion", startExplosion);
    writer.Write("endExplosion", endExplosion);
}

void JumpingMix::Deserialize(const Reader& reader) {
    ChipMix::Deserialize(reader);
    reader.Read("count", count);
    reader.Read("startExplosion", startExplosion);
    reader.Read("endExplosion", endExplosion);
}

} // namespace KMatchThree::inline Core
