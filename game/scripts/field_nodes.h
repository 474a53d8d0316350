#pragma once

#include "game/scripts/level_script_node.h"

#include <functional>
#include <memory>
#include <string>

namespace KMatchThree::inline Core {

class Field;
class Level;

// Ends in the first step in which the board is dead or meets the condition; the caller tells which.
// Script routines outlive boards, so every wait of theirs on a board goes through here.
Routine WaitOnBoard(std::weak_ptr<Field> board, std::function<bool(Field&)> condition);

// Makes the board of a level in the level's space and hands it to the player and to the rest of
// the script. A board that arrives with the trigger slides out and is killed first, once its turn
// loop waits. A lost level slides the board away and shows the page "LevelFailed".
class BuildLevelNode final : public ActionNode {
public:
    std::string IconName() const override { return "LevelIcon"; }
    // The board built last, as the answer to a pull of the output.
    Values OnPortPulled(const Port& sourcePort, const Port& targetPort) override;

    // The board's handler of a lost level.
    void OnLevelFail();

    // "level" after the entries of a node; reading it replaces the record.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // The stored record, which play never changes: a board is built from a copy.
    std::shared_ptr<Level> level;
    // The board built last. The document outlives level runs, so this may be a killed board of an
    // earlier run, which counts as none.
    std::weak_ptr<Field> field;

protected:
    Routine Logic(Values args) override;

private:
    // Waits until the board's turn loop is idle, slides it out and kills it.
    static Routine Replace(std::weak_ptr<Field> board);
};

// Takes every chip off the board while it holds the turn loop, and lets the board refill.
class ClearFieldNode final : public ActionNode {
protected:
    Routine Logic(Values args) override;
};

// Kills the board at once, and passes on no board.
class DestroyFieldNode final : public ActionNode {
protected:
    Routine Logic(Values args) override;
};

} // namespace KMatchThree::inline Core
