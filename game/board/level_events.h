#pragma once

#include "engine/core/event.h"

namespace KMatchThree::inline Core {

using namespace Kovalt;

class Booster;
class Chip;
class HitContext;
// LevelGameplay::Task and MatchThreeGameplay::Solution, which are declared at namespace level so
// that the hubs need not know the turn loop.
class LevelGameplayTask;
class MatchThreeGameplaySolution;
class SlotContent;

// The events of one board, through which its contents, the turn loop and the level script learn
// what happens on it without knowing each other. The board makes it and puts it into its context.
class LevelEvents {
public:
    // Raised while a hit is being made, before it knows what caused it.
    Event<HitContext&> onHit;
    // After the content has left its slots, before it is killed.
    Event<SlotContent&> onSlotContentDestroyed;
    Event<> onSomeContentDestroyed;
    // The hit is null for the hit of a neighbour's match.
    Event<SlotContent&, HitContext*> onStartDestroying;
    Event<Chip&> onGenerate;
    Event<> onLevelStart;
    Event<> onLevelComplete;
    // The level script's build step replaces every handler of this one with its own.
    Event<> onLevelFailed;
    Event<> onLevelEnd;
    Event<> onShuffleIsNotPossible;
    Event<LevelGameplayTask&> onStartTask;
    Event<> onMoveSuccess;
    Event<> onStartWaitingNextMove;
    Event<> onAllGoalsAreReached;
    Event<MatchThreeGameplaySolution&> onMatchSoultion;
};

// The events of one level run, which the level script's pipeline puts into the level's space.
class LevelScriptEvents {
public:
    // The points just added; 0 once when the score joins the space.
    Event<int> onAddScore;
    // Once for every star threshold that one addition crosses.
    Event<> onReachedTheStar;
    Event<> onPlayerAttention;
    Event<Booster&> onRedeemBooseter;
};

} // namespace KMatchThree::inline Core
