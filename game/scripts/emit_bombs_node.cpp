/*
 * Swaps random plain chips for bombs while an external task holds the turn loop. Logic first
 * settles which kinds are possible, then waits for the loop, lists the fitting slots and replaces
 * their chips one by one. At the end it queues matching, gives the loop back and pushes the board.
 * The level may end during a wait, so the board and its turn loop are looked up again after it.
 */
#include "game/scripts/emit_bombs_node.h"

#include "base/serialization/reader.h"
#include "base/serialization/serializator.h"
#include "base/serialization/writer.h"
#include "base/utilities/random_extensions.h"
#include "framework/spaces/space_time.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/slot.h"
#include "game/board/slots.h"
#include "game/content/bomb.h"
#include "game/content/chip.h"
#include "game/content/slot_modifier.h"
#include "game/gameplay/external_task.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/level_gameplay.h"
#include "game/scripts/field_nodes.h"

#include <fmt/core.h>

#include <algorithm>

namespace KMatchThree::inline Core {

Routine EmitBombsNode::Logic(Values args) {
    const std::weak_ptr<Field> board = FieldOf(args);
    // The arguments hold the board strongly; without this the routine would keep it alive through
    // its waits.
    args.clear();
    std::weak_ptr<LevelGameplay> gameplay;
    if (const auto live = board.lock(); Exists(live) && !live->complete)
        gameplay = live->Gameplay();
    if (!Exists(gameplay))
        co_return;

    // Kinds come from the board's own stream, the same in every run of the level; the cells from
    // the process-wide one.
    KRandom random = board.lock()->Random().NewRandom(fmt::format("Node{0}", id));
    // The list follows the catalogue, not bombIDs: an unknown ID is dropped, and an ID listed
    // twice does not make its kind more likely.
    std::vector<std::shared_ptr<BombChipBase>> kinds;
    for (const auto& item : LevelContent::GetStorage().Items<BombChipBase>())
        if (std::ranges::find(bombIDs, item->ID()) != bombIDs.end())
            kinds.push_back(item);
    // With no kind to place, the board is passed on one step later and the turn loop is never
    // asked for.
    if (kinds.empty()) {
        co_yield NextStep;
        if (const auto live = board.lock())
            Push(outputPort, WithField(live));
        co_return;
    }

    // Given back however the run ends, even before it was granted.
    const auto lease = std::make_shared<ExternalTaskLease>(gameplay.lock()->NewExternalTask());
    co_yield WaitOnBoard(board, [lease](Field&) { return lease->IsGranted(); });
    // The wait also ends when the board is gone, so its end does not prove the grant.
    if (!Exists(board) || !Exists(gameplay) || !lease->IsGranted())
        co_return;

    // Gathered only after the grant, while the turn loop is held.
    std::vector<std::shared_ptr<Slot>> targets;
    if (const auto slots = board.lock()->GetSlots())
        for (const auto& [coordinate, slot] : slots->all) {
            const auto chip = std::dynamic_pointer_cast<Chip>(slot->GetCurrentContent());
            if (!chip || !chip->IsDefault())
                continue;
            if (!slotTag.empty()) {
                const auto tag = slot->GetContent<SlotTag>();
                if (!tag || !tag->HasTag(slotTag))
                    continue;
            }
            targets.push_back(slot);
        }

    for (int made = 0; made < count; ++made) {
        // The count is an upper bound: with a count of 5 and three fitting slots, the loop stops
        // when no slot comes back.
        const auto slot = GrabRandom(targets, &KRandom::Main());
        const auto live = board.lock();
        const auto turnLoop = gameplay.lock();
        if (!slot || !Exists(live) || !Exists(turnLoop))
            break;
        // The colour is read before the chip is killed, so the bomb can take it over; a chip
        // without a colour gives None.
        ItemColorInfo colour = ItemColorInfo::None;
        if (const auto content = slot->GetCurrentContent()) {
            if (const auto* const coloured = dynamic_cast<const IColored*>(content.get()))
                colour = coloured->ColorInfo();
            content->HideAndKill();
        }
        // The catalogue's item is cloned, so each bomb is an object of its own. If matchDate is 7
        // here, it is 8 by the time matching is queued.
        PlaceScriptBomb(*live, *slot, Clone(GetRandom(kinds, &random)), colour,
                        turnLoop->matchDate);
        // The pause follows the last bomb too: three bombs take 0.3 in all.
        co_yield turnLoop->Time().Wait(.1f);
    }

    const auto live = board.lock();
    const auto turnLoop = gameplay.lock();
    if (!Exists(live) || !Exists(turnLoop))
        co_return;
    // The new bombs are older than the match that comes next, which may set them off.
    ++turnLoop->matchDate;
    // Queued before the lease is released, so that matching is what the turn loop goes on with.
    turnLoop->NextTask<MatchingTask>();
    lease->Release();
    Push(outputPort, WithField(live));
}

void EmitBombsNode::Serialize(Writer& writer) const {
    ActionNode::Serialize(writer);
    writer.Write("count", count);
    writer.Write("tag", slotTag);
    writer.Write("bombs", bombIDs);
}

void EmitBombsNode::Deserialize(const Reader& reader) {
    ActionNode::Deserialize(reader);
    reader.Read("count", count);
    reader.Read("tag", slotTag);
    // Without the entry the list stays as it was.
    if (reader.FindEntry("bombs"))
        bombIDs = reader.ReadCollection<std::string>("bombs").ToList();
}

} // namespace KMatchThree::inline Core
