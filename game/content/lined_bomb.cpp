/*
 * Fires a bomb's lines in two stages: WalkLines first collects every slot the lines reach, then
 * HitRing strikes them outwards, one ring per pause. The stages are static and keep no state of
 * their own, so other content can fire the same lines. Between bombs the hit context carries the
 * blast's driver, which CanBeHit reads to decide whether the bomb struck fires turned. The walk
 * also records each line's reach in `lineInfos` for the effect.
 */
#include "game/content/lined_bomb.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/contexts/live_context.h"
#include "framework/spaces/space_time.h"
#include "game/board/field.h"
#include "game/board/hit_context.h"
#include "game/board/slot.h"
#include "game/board/slot_module.h"
#include "game/board/slots.h"
#include "game/gameplay/puzzle_simulation.h"
#include "game/presentation/effect_providers.h"
#include "game/presentation/level_content_animator.h"

#include <algorithm>

namespace KMatchThree::inline Core {

// A missing slot and an empty one both let the line through.
bool LinedBomb::IsLineBreaker(const std::shared_ptr<Slot>& slot) {
    if (!slot)
        return false;
    const auto current = slot->GetCurrentContent();
    const auto* const breaker = dynamic_cast<const ILineBreaker*>(current.get());
    return breaker && breaker->BreakTheLine();
}

// Two sides with a waveOffset of 1 give six lines: offsets -1, 0 and 1 for the first side, then
// the same for the second.
std::vector<LinedBomb::Line> LinedBomb::LinesOf(std::span<const Side> sides, int waveOffset) {
    std::vector<Line> lines;
    for (const Side direction : sides)
        for (int offset = -waveOffset; offset <= waveOffset; ++offset)
            lines.emplace_back(direction, offset);
    return lines;
}

// All lines advance together, one cell per round, so `hits` is filled from near to far. Lines that
// go on are gathered in `going`, and the walk ends when none is left, at the latest when all have
// left the area.
void LinedBomb::WalkLines(const Slots& slots, area cells, int2 centre, std::vector<Line> lines,
                          int from, std::vector<std::shared_ptr<Slot>>& hits, Lines& infos) {
    for (int distance = from; !lines.empty(); ++distance) {
        std::vector<Line> going;
        for (const Line& line : lines) {
            // The offset shifts the line sideways, a quarter turn from its direction: at distance
            // 2, offset 1 lies two cells ahead and one aside.
            const int2 cell = centre + Sides::ToInt2(line.direction) * distance +
                              Sides::ToInt2(Sides::Rotate(line.direction, 2)) * line.offset;
            std::shared_ptr<Slot> slot;
            if (const auto found = slots.all.find(cell); found != slots.all.end())
                slot = found->second;
            if (slot) {
                hits.push_back(slot);
                // A record already in `infos` is extended, never doubled or shortened, so there is
                // one for each pair of direction and offset.
                auto info = std::ranges::find_if(infos, [&line](const auto& known) {
                    return known->Equal(line.direction, line.offset);
                });
                if (info == infos.end())
                    info = infos.insert(infos.end(),
                                        std::make_shared<LineInfo>(line.direction, line.offset));
                (*info)->size = std::max((*info)->size, distance);
            }
            // The breaker itself is hit, but nothing behind it.
            if (cells.Contains(cell) && !IsLineBreaker(slot))
                going.push_back(line);
        }
        lines = std::move(going);
    }
}

// Crossing lines and neighbouring bands meet the same slot more than once, and each entry left in
// the list would be a hit of its own. For a, b, null, a the result is a, b.
std::vector<std::shared_ptr<Slot>>
LinedBomb::Distinct(std::span<const std::shared_ptr<Slot>> list) {
    std::vector<std::shared_ptr<Slot>> distinct;
    for (const auto& slot : list)
        if (slot && std::ranges::find(distinct, slot) == distinct.end())
            distinct.push_back(slot);
    return distinct;
}

// The list must hold no nulls, which Distinct ensures. The ring is taken out in full before the
// first hit, so the list is already settled when the hits take effect. A slot three cells across
// and one up belongs to ring 3.
void LinedBomb::HitRing(std::vector<std::shared_ptr<Slot>>& list, int2 centre, int ring,
                        const std::shared_ptr<HitContext>& hit, Field* board,
                        const ExplosionParameters& explosion) {
    std::vector<std::shared_ptr<Slot>> struck;
    std::erase_if(list, [&](const std::shared_ptr<Slot>& slot) {
        if (slot->coordinate.EightSideDistanceTo(centre) != ring)
            return false;
        struck.push_back(slot);
        return true;
    });
    for (const auto& slot : struck) {
        if (board)
            board->Explode(slot->Position(), explosion);
        slot->HitAndScore(hit);
    }
}

// In a row of bombs with the same sides, the first fires unturned and turns the second; the
// second, being turned, leaves the third unturned, and so on. A blast whose context has no line
// bomb as driver changes nothing.
bool LinedBomb::CanBeHit(const HitContext* hitContext) const {
    if (hitContext && hitContext->reason == HitReason::BombExplosion)
        if (const auto* const driver = dynamic_cast<const LinedBomb*>(hitContext->driver.get()))
            if (driver != this && driver->side == side && !driver->rotate)
                rotate = true;
    return true;
}

std::vector<Side> LinedBomb::SelectedSides() const {
    std::vector<Side> selected;
    for (const Side each : Sides::all)
        if ((side & each) == each)
            selected.push_back(rotate ? Sides::Rotate(each, 2) : each);
    return selected;
}

// `rotate` is not written here, as it belongs to a single blast.
void LinedBomb::Serialize(Writer& writer) const {
    BombChipBase::Serialize(writer);
    writer.Write("side", side);
    writer.Write("offset", waveOffset);
    writer.Write("explosion", explosion);
}

void LinedBomb::Deserialize(const Reader& reader) {
    BombChipBase::Deserialize(reader);
    reader.Read("side", side);
    reader.Read("offset", waveOffset);
    reader.Read("explosion", explosion);
}

EffectCallbacks LinedBomb::GetDestroyingEffectCallbacks() const {
    auto callbacks = BombChipBase::GetDestroyingEffectCallbacks();
    callbacks.push_back(std::make_shared<LinedExplosionLogicProvider::Callback>(lineInfos));
    return callbacks;
}

Routine LinedBomb::Exploding() {
    const auto animator = Animator();
    const auto clip = animator ? animator->PlayClip("Destroying") : nullptr;
    const auto home = RequireContext();
    const auto slots = home->Get<Slots>();
    const auto board = GetField();
    const SlotModule* const module = GetSlotModule();
    const int2 centre = module ? module->Center() : int2::Null;

    std::vector<std::shared_ptr<Slot>> own = module ? module->Slots() : decltype(own)();
    // The bomb's own slots go in first, so the hit context and the highlight include them although
    // they are not struck below.
    std::vector<std::shared_ptr<Slot>> hits = own;
    if (slots && board && module)
        WalkLines(*slots, board->Area(), centre, LinesOf(SelectedSides(), waveOffset), 1, hits,
                  *lineInfos);
    hits = Distinct(hits);

    const auto hit = std::make_shared<HitContext>(*home, hits, HitReason::BombExplosion);
    // Has to be set before the first ring, because CanBeHit of the bombs struck reads the driver.
    hit->driver = std::static_pointer_cast<SlotContent>(shared_from_this());
    if (board)
        board->Highlight(hit->Slots(), module ? module->Slot() : nullptr);
    // The bomb does not strike its own cells. A slot at distance 0 would also stay in the list for
    // good, as rings start at 1.
    std::erase_if(hits,
                  [&own](const auto& slot) { return std::ranges::find(own, slot) != own.end(); });

    for (int ring = 1; !hits.empty(); ++ring) {
        HitRing(hits, centre, ring, hit, board.get(), explosion);
        // A simulation that does not allow waiting gets all rings in one go, in the same order.
        if (!Simulation() || Simulation()->AllowToWait())
            co_yield Time().Wait(hitSpeed);
    }
    if (animator && clip)
        co_yield animator->StopAndWait(clip);
}

} // namespace KMatchThree::inline Core
