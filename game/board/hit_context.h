#pragma once

#include <memory>
#include <span>
#include <vector>

namespace Kovalt::inline ContentManager {
class LiveContext;
}

namespace KMatchThree::inline Core {

using namespace Kovalt;

class Slot;
class SlotContent;

// Why slots were hit. Contents born in the current match pass take only the player's own hits,
// and blocks beside a match take only matching hits.
enum class HitReason : int {
    Unknown = 0,
    Matching = 1,
    BombExplosion = 2,
    Reaction = 3,
    Player = 4
};

// One blow dealt to a group of slots. It is made before the slots are hit and handed to each of
// them; a content that it destroys keeps it, so that goals can tell a match from an explosion.
// Making it announces it on the board's onHit, before the maker can set the driver.
class HitContext {
public:
    using Group = std::vector<std::shared_ptr<Slot>>;

    // The hit shares the group, so that later changes to it are seen through the hit.
    HitContext(LiveContext& context, std::shared_ptr<Group> group, HitReason reason);
    // The hit takes a copy of the slots, in their order.
    HitContext(LiveContext& context, std::span<const std::shared_ptr<Slot>> slots,
               HitReason reason);
    HitContext(LiveContext& context, std::shared_ptr<Slot> slot, HitReason reason);

    const Group& Slots() const { return *group; }

    std::shared_ptr<Group> group;
    HitReason reason;
    // Set by the maker after the hit was made; only line bombs set it, to themselves.
    std::shared_ptr<SlotContent> driver;
};

} // namespace KMatchThree::inline Core
