/*
 * Scores and removes two mixed chips, then blasts the square of slots around their cell ring by
 * ring. The preparation hands both chips to the scoring and colour steps before hiding them. The
 * routine collects the whole area first, so that the highlight and the hit context know it in
 * full, and only then hits outwards with a pause after each ring.
 */
#include "game/content/explosion_mix.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/contexts/live_context.h"
#include "framework/spaces/space_time.h"
#include "game/board/field.h"
#include "game/board/hit_context.h"
#include "game/board/slot.h"
#include "game/board/slots.h"
#include "game/content/chip.h"

namespace KMatchThree::inline Core {

void ExplosionMix::Serialize(Writer& writer) const {
    ChipMix::Serialize(writer);
    writer.Write("distance", distance);
    writer.Write("explosion", explosion);
}

void ExplosionMix::Deserialize(const Reader& reader) {
    ChipMix::Deserialize(reader);
    reader.Read("distance", distance);
    reader.Read("explosion", explosion);
}

void ExplosionMix::Prepare(const std::shared_ptr<Chip>& centerChip,
                           const std::shared_ptr<Chip>& secondChip) {
    // A plain bomb brings nothing here: it keeps its points for a blast of its own.
    ScoreChips({centerChip.get(), secondChip.get()});
    ApplyColor(*centerChip, *secondChip);
    centerChip->HideAndKill();
    secondChip->HideAndKill();
}

Routine ExplosionMix::Logic() {
    const auto home = RequireContext();
    const auto slots = home->Get<Slots>();
    const auto centre = slot.lock();
    if (!slots || !centre)
        co_return;
    const int2 cell = centre->coordinate;
    const auto ringOf = [cell](const Slot& each) {
        return each.coordinate.EightSideDistanceTo(cell);
    };

    std::vector<std::shared_ptr<Slot>> area;
    // Walking ring by ring sorts the area from the centre outwards. A distance of 2 covers at most
    // 5 x 5 = 25 slots, of which 24 are hit; cells without a slot are left out.
    for (int ring = 0; ring <= distance; ++ring)
        for (const auto& [coordinate, each] : slots->all)
            if (each && ringOf(*each) == ring)
                area.push_back(each);
    const auto hit = std::make_shared<HitContext>(*home, area, HitReason::BombExplosion);
    if (const auto board = GetField()) {
        board->Highlight(area, centre, colorInfo);
        board->Explode(Position(), explosion);
    }

    // The centre belongs to the blast but is not hit: whatever lies under the mix stays.
    for (int ring = 1; ring <= distance; ++ring) {
        // The area owns its slots, so they outlive the pauses between rings.
        for (const auto& each : area)
            if (ringOf(*each) == ring)
                each->HitAndScore(hit);
        co_yield Time().Wait(ringTime);
    }
}

} // namespace KMatchThree::inline Core
