#pragma once

#include "engine/core/ordered_map.h"
#include "game/board/explosion_parameters.h"
#include "game/board/slot_rating_provider.h"
#include "game/content/bomb.h"
#include "game/content/chip_mix.h"

#include <memory>
#include <string>
#include <vector>

namespace KMatchThree::inline Core {

class Field;

// A bomb that does not go off where it stands: it picks the most valuable slot of the board by the
// board's slot rating, flies there as an effect and hits that one slot. Mixed with another bomb it
// takes an invisible copy of that bomb along and sets it off where it lands.
class JumpingBomb : public BombChipBase, public IMixableChip {
public:
    class SlotRating;

    int MixPriority() const override { return mixPriority; }
    void SetMixPriority(int value) override { mixPriority = value; }
    // Takes the colour of the mix, and a copy of the partner when that is a bomb; the partner goes.
    void PrepareMixWith(const std::shared_ptr<Chip>& secondChip) override;
    Routine MixLogic() override;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // Pushes the chips around it as it takes off, and again once the jump is over.
    ExplosionParameters startExplosion;
    ExplosionParameters endExplosion;
    std::string jumpingEffectName;
    std::shared_ptr<SlotRating> rating;
    // The partner of a mix, which goes off unseen at the landing slot.
    std::shared_ptr<BombChipBase> mixedChip;

protected:
    Routine Exploding() override;

private:
    // The board's rating, brought up to date, and a draw among its best free slots, which it
    // claims until the bomb has hit it; null when there is none. Claimed at once, so that a bomb
    // that draws in the same step takes another.
    std::shared_ptr<Slot> DrawTarget(LiveContext& home);
    // Flies the bomb's look to the target; at once, and without leaving its slots, when there is
    // no target or nothing may be animated. A mix hands in the board, as the bomb has been killed.
    Routine Jump(std::shared_ptr<Slot> target, std::shared_ptr<Field> board);
    // The flight shows the bomb from now on. Its body goes back to the pool, and neither the bomb
    // nor its animator keeps a way to it, since the pool hands it on to another content.
    void LetGoOfBody();

    int mixPriority = 0;
};

// The jumping bomb in a colour of the palette.
class JumpingColoredBomb final : public JumpingBomb, public IColored {
public:
    ItemColorInfo ColorInfo() const override { return SlotContent::ColorInfo(); }
    void SetColorInfo(ItemColorInfo value) override { SlotContent::SetColorInfo(value); }
};

// How much every slot of a board is worth as a target, one table per board: the sum of what all
// the board's rating providers think of it, this one included. It is worked out once per match
// date, and the slots that jumps have claimed are kept out of the choice until they are hit.
class JumpingBomb::SlotRating final : public GameEntity, public ISlotRatingProvider {
public:
    // The one in the board's context, else a new one, added and initialized there.
    static std::shared_ptr<SlotRating> CreateOrFind(LiveContext& context);

    // Rates every slot that is not hidden, unless the gameplay's match date is the one rated.
    void Refresh();
    // The jumpers' own rule: an empty slot, a jumping bomb and a content of this match date are
    // worthless; any other bomb is worth a little.
    int RateSlot(const Slot& slot) override;
    // The free slots of the highest rating among the free ones, in the order of the table.
    std::vector<std::shared_ptr<Slot>> GetTopRated() const;
    void SetBusy(const std::shared_ptr<Slot>& slot, bool isBusy);
    bool IsBusy(const std::shared_ptr<Slot>& slot) const;
    // False for a slot that the table does not rate.
    bool TryToRate(const std::shared_ptr<Slot>& slot, int& result) const;

    OrderedMap<std::shared_ptr<Slot>, int> rating;
    std::vector<std::shared_ptr<Slot>> busySlots;
    int lastMatchDate = -1;
};

} // namespace KMatchThree::inline Core
