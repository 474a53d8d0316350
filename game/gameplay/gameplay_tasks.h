#pragma once

#include "engine/core/event.h"
#include "game/gameplay/gameplay_task.h"

#include <memory>
#include <string>
#include <vector>

namespace KMatchThree::inline Core {

class Chip;
class ChipGeneratorController;
class ChipPhysic;
class Slots;

// Lets chips fall and the generators refill until the board is still, then hands over to matching.
class GravityTask final : public LevelGameplayInternalTask {
public:
    std::string ToString() const override { return "GravityTask"; }
    // Takes the slot set, the falling model and the generators, which a reused object keeps.
    void OnCreate() override;
    Routine Logic() override;

    std::shared_ptr<Slots> slots;
    std::shared_ptr<ChipPhysic> physic;
    std::shared_ptr<ChipGeneratorController> generator;
    // The chips that this run watches.
    std::vector<std::shared_ptr<Chip>> chips;

private:
    bool AnyChipCanFall() const;
    bool AnyChipSimulates() const;
};

// Runs the mode's match resolution inside the open matching pool, and waits until every
// destruction that it started has finished.
class MatchingTask final : public LevelGameplayInternalTask {
public:
    std::string ToString() const override { return "MatchingTask"; }
    Routine Logic() override;
};

// Runs the board's pending reactors one after the other, by ascending priority.
class ReactionTask final : public LevelGameplayInternalTask {
public:
    std::string ToString() const override { return "ReactionTask"; }
    Routine Logic() override;
};

// The point where a turn has settled: it decides whether the level is won or lost, grants the
// external tasks, shuffles a board without moves and waits for the player's move with a hint.
class WaitTask final : public LevelGameplayInternalTask {
public:
    std::string ToString() const override { return "WaitTask"; }
    void OnCreate() override;
    Routine Logic() override;

    // Any other task that starts hides a shown hint.
    void OnStartTask(LevelGameplayTask& task);
    // Shows the hint once the gameplay's delay has passed in one wait.
    Routine ShowHintBase();

    bool waitMove = false;
    bool hintTriggered = false;

private:
    Routine AfterWin();
    Routine WaitForMove();

    Subscription onStartTask;
    Subscription onMoveSuccess;
};

// Marks the level won, once.
class LevelCompleteTask final : public LevelGameplayInternalTask {
public:
    std::string ToString() const override { return "LevelCompleteTask"; }
    Routine Logic() override;
};

// Marks the level lost, unless it is won or lost already. Nothing follows it.
class LevelFailedTask final : public LevelGameplayInternalTask {
public:
    std::string ToString() const override { return "LevelFailedTask"; }
    Routine Logic() override;
};

} // namespace KMatchThree::inline Core
