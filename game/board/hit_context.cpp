/*
 * Builds a hit from a group, a span or a single slot. The last two delegate to the first
 * constructor, so each hit is raised on onHit exactly once, with its group and reason already set.
 */
#include "game/board/hit_context.h"

#include "framework/contexts/live_context.h"
#include "game/board/level_events.h"

namespace KMatchThree::inline Core {

// A null group becomes an empty one, since Slots() dereferences it unchecked.
HitContext::HitContext(LiveContext& context, std::shared_ptr<Group> group, HitReason reason)
    : group(group ? std::move(group) : std::make_shared<Group>()), reason(reason) {
    if (const auto events = context.GetArgument<LevelEvents>())
        events->onHit.Raise(*this);
}

HitContext::HitContext(LiveContext& context, std::span<const std::shared_ptr<Slot>> slots,
                       HitReason reason)
    : HitContext(context, std::make_shared<Group>(slots.begin(), slots.end()), reason) {}

HitContext::HitContext(LiveContext& context, std::shared_ptr<Slot> slot, HitReason reason)
    : HitContext(context, std::make_shared<Group>(Group{std::move(slot)}), reason) {}

} // namespace KMatchThree::inline Core
