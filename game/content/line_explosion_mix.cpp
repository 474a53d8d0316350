/*
 * Plays out the mix of two chips as a burst of lines, borrowing the line geometry and the
 * ring-wise hits from LinedBomb. Prepare scores and removes the two chips; Logic pauses, walks the
 * lines from the mix's cell and strikes the slots found, nearest first. The walk also fills
 * `lineInfos`, the list shared with the effect's callback.
 */
#include "game/content/line_explosion_mix.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/contexts/live_context.h"
#include "framework/spaces/space_time.h"
#include "game/board/field.h"
#include "game/board/hit_context.h"
#include "game/board/slot.h"
#include "game/board/slots.h"
#include "game/content/chip.h"
#include "game/content/lined_bomb.h"
#include "game/presentation/level_content_animator.h"

#include <algorithm>

namespace KMatchThree::inline Core {

// A side counts when all its bits are set in `side`; Side::Null selects none, and the mix then
// fires no line.
std::vector<Side> LineExplosionMix::SelectedSides() const {
    std::vector<Side> selected;
    for (const Side each : Sides::all)
        if ((side & each) == each)
            selected.push_back(each);
    return selected;
}

void LineExplosionMix::Serialize(Writer& writer) const {
    ChipMix::Serialize(writer);
    writer.Write("side", side);
    writer.Write("offset", waveOffset);
    writer.Write("explosion", explosion);
}

void LineExplosionMix::Deserialize(const Reader& reader) {
    ChipMix::Deserialize(reader);
    reader.Read("side", side);
    reader.Read("offset", waveOffset);
    reader.Read("explosion", explosion);
}

// The callback gets the very list that Logic fills, so `lineInfos` must be filled in place and not
// replaced by a new list afterwards.
std::vector<std::shared_ptr<IEffectCallback>> LineExplosionMix::GetEffectCallbacks() const {
    auto callbacks = ChipMix::GetEffectCallbacks();
    callbacks.push_back(std::make_shared<LinedExplosionLogicProvider::Callback>(lineInfos));
    return callbacks;
}

// Score and colour are taken while both chips are still there; killing them comes last.
void LineExplosionMix::Prepare(const std::shared_ptr<Chip>& centerChip,
                               const std::shared_ptr<Chip>& secondChip) {
    ScoreChips({centerChip.get(), secondChip.get()});
    ApplyColor(*centerChip, *secondChip);
    centerChip->HideAndKill();
    secondChip->HideAndKill();
}

Routine LineExplosionMix::Logic() {
    const auto animator = Animator();
    const auto clip = animator ? animator->PlayClip("Destroying") : nullptr;
    const auto home = RequireContext();
    const auto slots = home->Get<Slots>();
    const auto centre = slot.lock();
    const auto lines = LinedBomb::LinesOf(SelectedSides(), waveOffset);
    // Always: the pause is part of how the mix reads, and fast play keeps it.
    co_yield Time().Wait(pause);

    const auto board = GetField();
    std::vector<std::shared_ptr<Slot>> hits;
    // Walked after the pause, so the lines meet the board as it stands then. If any of the three
    // is missing, `hits` stays empty and the loop below never touches `centre`.
    if (slots && board && centre)
        LinedBomb::WalkLines(*slots, board->Area(), centre->coordinate, lines, 0, hits, *lineInfos);
    hits = LinedBomb::Distinct(hits);
    // The walk starts at distance 0 and so finds the centre itself. Rings count from 1, so a
    // centre left in the list would never be taken out and the loop would not end.
    std::erase(hits, centre);
    const auto hit = std::make_shared<HitContext>(*home, hits, HitReason::BombExplosion);
    if (board && centre)
        board->Highlight(hit->Slots(), centre, colorInfo);

    for (int ring = 1; !hits.empty(); ++ring) {
        LinedBomb::HitRing(hits, centre->coordinate, ring, hit, board.get(), explosion);
        co_yield Time().Wait(ringTime);
    }
    if (animator && clip)
        co_yield animator->StopAndWait(clip);
}

} // namespace KMatchThree::inline Core
