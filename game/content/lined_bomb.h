#pragma once

#include "base/utilities/int2.h"
#include "base/utilities/sides.h"
#include "game/board/explosion_parameters.h"
#include "game/content/bomb.h"
#include "game/presentation/line_explosion.h"

#include <memory>
#include <span>
#include <vector>

namespace KMatchThree::inline Core {

class Field;
class HitContext;
class Slots;

// A bomb that fires straight lines across the board from its cell. Each line walks outwards until
// it leaves the board or meets a line breaker, which it hits but does not pass, and the cells met
// are hit ring by ring, the nearest first. A band of parallel lines covers `waveOffset` more lines
// on either side of each centre line. Set off by a line bomb that points its way, it fires turned
// by a quarter, so that a row of them crosses the board in turn.
class LinedBomb final : public BombChipBase, public IColored {
public:
    // One line of the walk: its direction and which of the parallel lines it is.
    struct Line {
        Line(Side direction, int offset) : direction(direction), offset(offset) {}

        Side direction = Side::Null;
        int offset = 0;
    };

    using LineInfo = LinedExplosionLogicProvider::LineInfo;
    using Lines = LinedExplosionLogicProvider::Lines;

    // The pause between two rings of hits.
    static constexpr float hitSpeed = .05f;

    // Whether the slot's current content stops a line.
    static bool IsLineBreaker(const std::shared_ptr<Slot>& slot);
    // A line for each side and each offset from -waveOffset to waveOffset, in that order.
    static std::vector<Line> LinesOf(std::span<const Side> sides, int waveOffset);
    // Walks every line outwards from the centre, starting `from` cells away, and appends every slot
    // met to `hits`. A line that leaves the area or meets a line breaker ends there; a cell of the
    // area without a slot does not stop it. A line that meets a slot gets its record in `infos`,
    // reaching as far as the last slot it met.
    static void WalkLines(const Slots& slots, area cells, int2 centre, std::vector<Line> lines,
                          int from, std::vector<std::shared_ptr<Slot>>& hits, Lines& infos);
    // The slots without nulls, each once where it first stands.
    static std::vector<std::shared_ptr<Slot>> Distinct(std::span<const std::shared_ptr<Slot>> list);
    // Takes the slots that lie `ring` cells from the centre (in either axis, whichever is more)
    // out of the list and pushes and hits each of them, in list order.
    static void HitRing(std::vector<std::shared_ptr<Slot>>& list, int2 centre, int ring,
                        const std::shared_ptr<HitContext>& hit, Field* board,
                        const ExplosionParameters& explosion);

    ItemColorInfo ColorInfo() const override { return SlotContent::ColorInfo(); }
    void SetColorInfo(ItemColorInfo value) override { SlotContent::SetColorInfo(value); }

    // Takes every hit. A blast of an unturned line bomb of the same sides turns this one.
    bool CanBeHit(const HitContext* hitContext) const override;
    // The sides of `side`, counter-clockwise from the right, each turned a quarter when `rotate`.
    std::vector<Side> SelectedSides() const;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    ExplosionParameters explosion;
    int waveOffset = 0;
    // Set by the hit that starts the destruction, which is the last thing to ask about it; hence
    // a filter of hits may set it.
    mutable bool rotate = false;
    // The lines walked, filled by the explosion after its effect came out; the effect waits for
    // them.
    std::shared_ptr<Lines> lineInfos = std::make_shared<Lines>();
    Side side = Side::Null;

protected:
    EffectCallbacks GetDestroyingEffectCallbacks() const override;
    Routine Exploding() override;
};

} // namespace KMatchThree::inline Core
