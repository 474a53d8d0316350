#pragma once

#include "game/scripts/level_script_node.h"

#include <memory>

namespace KMatchThree::inline Core {

// Holds the flow until the board's level is complete, then passes the board on.
class WaitGoalsReachedNode final : public ActionNode {
protected:
    Routine Logic(Values args) override;
};

// Holds the flow until the board's turn loop waits for the player, then passes the board on.
class WaitTaskNode final : public ActionNode {
public:
    // Ends once the turn loop runs its waiting task, or once the board is gone.
    static Routine Wait(std::weak_ptr<Field> field);

protected:
    Routine Logic(Values args) override;
};

// Holds the flow for a number of successful moves on the board, then passes the board on.
class WaitTurnNode final : public ActionNode {
public:
    // Ends after that many successful moves, counted from its first step; at once for none, or
    // once the board is gone.
    static Routine Wait(int turns, std::weak_ptr<Field> field);

    // "count" after the node's own entries.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    int turnsCount = 1;

protected:
    Routine Logic(Values args) override;
};

} // namespace KMatchThree::inline Core
