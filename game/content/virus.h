#pragma once

#include "engine/core/event.h"
#include "game/board/explosion_parameters.h"
#include "game/content/chip.h"
#include "game/gameplay/reactions.h"

#include <memory>

namespace KMatchThree::inline Core {

class LevelEvents;
class LevelGameplayTask;
class VirusReaction;

// A spreading obstacle: a chip that acts as a block, which matches beside it break, and whose
// groups take over a neighbouring chip after every move in which no virus was destroyed.
class Virus final : public BlockChip {
public:
    Virus() { SetColorInfo(ItemColorInfo::None); }

    // Tells the board's virus reaction that a virus went this move, then goes as a blocking chip.
    Routine Destroying() override;

    // Finds or makes the board's virus reaction.
    void OnAddToSpace(Space& space) override;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::weak_ptr<VirusReaction> reaction;
    // The push at a cell that a virus takes over.
    ExplosionParameters eating;
};

// The first reaction of a turn: unless a virus was destroyed since the turn loop last began to
// wait for a move, each 4-connected group of viruses infects one straight neighbour that holds a
// chip. The infected chip goes without a hit, a score or a goal, and a fresh copy of the
// catalogue's first virus takes its cell.
class VirusReaction final : public Reaction {
public:
    int GetPriority() const override { return 1; }
    Type GetReactionType() const override { return Type::Move; }
    Routine React() override;

    // Listens for the start of each wait for a move, which begins a new move.
    void Initialize() override;

    // Set when a virus was destroyed since the wait for a move last began.
    bool hit = false;
    std::shared_ptr<LevelEvents> events;

protected:
    void OnKill() override;

private:
    void OnStartTask(LevelGameplayTask& task);

    Subscription startTask;
};

} // namespace KMatchThree::inline Core
