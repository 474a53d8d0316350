#pragma once

#include "../play/hammer.h"
#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/behaviours/button.h"
#include "framework/nodes/node.h"
#include "framework/spaces/space.h"
#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/level.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/score.h"
#include "game/scripts/entry_nodes.h"
#include "game/scripts/field_nodes.h"
#include "game/scripts/level_complete_node.h"
#include "game/scripts/level_goal.h"
#include "game/scripts/level_limitation.h"
#include "game/scripts/level_script_node.h"
#include "game/scripts/level_script_ordered.h"
#include "goal_board.h"
#include "script_probes.h"
#include "tests/support/board_game.h"

#include <memory>
#include <string>
#include <vector>

namespace KMatchThree::ScriptTesting {

using PlayTesting::Hammer;

// The game with the flow's catalogue items, pages and interface: the goals of the goal tests
// with an area for their counters, so that collected fruit flies there; the bombs bonus; a
// fast-forward button; the result labels; and four stars, two of them of rank 2. Taps are the
// moves, and a tapped fruit gives 20.
class ScriptFlow : public BoardGame {
protected:
    // The fail text of the strawberry goal.
    static constexpr std::string_view goalText = "More fruit";
    // Where the strawberries of the rows below lie.
    static constexpr int2 strawberries[] = {{1, 0}, {3, 2}};

    ScriptFlow();

    // A level of the game: a start node, a build node of the rows and a completion node of the
    // type, in the order of a real script, written and read back as the game stores it. The level
    // has a goal of that many strawberries, unless that is 0, and the moves.
    std::shared_ptr<LevelScriptOrdered>
    Script(int moves, int goal,
           LevelCompleteNode::CompleteType type = LevelCompleteNode::CompleteType::ReachGoals,
           std::string bonus = "Bombs");
    // Level 7 of the world "Orchard", with a limit of that many moves when there are any, and
    // without nodes.
    std::shared_ptr<LevelScriptOrdered> Header(int moves) const;
    // The script written and read back.
    std::shared_ptr<LevelScriptOrdered> Stored(const std::shared_ptr<LevelScriptOrdered>& script);
    // The level of the rows with a goal of that many strawberries, unless that is 0.
    std::shared_ptr<Level> LevelWith(int goal) const;

    // Plays the script, and frames until the board has slid in and its turn loop waits for the
    // first move.
    void Start(const std::shared_ptr<LevelScriptOrdered>& script);
    // Taps the cell and waits until the turn has settled.
    void Move(int2 cell);
    // The word "value" of the first label with the ID.
    std::string Word(std::string_view labelID) const;
    Handle<Button> FastForwardButton() const;
    bool IsCurrent(std::string_view pageID) const;
    // The moves that the level's limit still allows, -1 without a limit.
    int MovesLeft() const;

    std::vector<std::string> rows = {
        "R B G Y P", //
        "O W N A C", //
        "G Y P R B", //
        "C A N W O", //
        "P R B G Y", //
    };
};

} // namespace KMatchThree::ScriptTesting
