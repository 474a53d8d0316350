#pragma once

#include "framework/pages/page.h"
#include "framework/spaces/space.h"
#include "game/meta/puzzle_space.h"
#include "game/scripts/level_script_node.h"
#include "game/scripts/level_script_ordered.h"
#include "tests/support/game_test.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace KMatchThree::Meta {

// Asks for the player at every launch of its script, as a board's build node does once the board
// stands.
struct AttentionNode : LevelScriptNode {
    void OnLauch() override;

    int launches = 0;
};

// The game launched headless on a scene of the standard buttons, with plain pages and a level list
// of two worlds: "Orchard" with the levels 1 to 3, and "Grove" with its level 1 and a level 2 whose
// file is missing. Each level is an AttentionNode, and "Glade" is the body of a map location. The
// pages shown are recorded. Unless integrations are given, none is configured, so levels are played
// without lives.
class LevelRun : public GameTest {
protected:
    explicit LevelRun(std::string_view integrations = "{items: {}}");

    // The level of the list.
    static std::shared_ptr<LevelScriptOrdered> Level(std::string_view world, int order);
    // The level spaces that exist.
    static std::vector<std::shared_ptr<PuzzleSpace>> LevelSpaces();
    // The script that the only level space runs, or null.
    static std::shared_ptr<LevelScriptBase> Running();
    static std::string CurrentPage() { return Page::GetCurrent()->ID(); }

    // Pages without panels change at once, and a level's launch takes a few frames.
    void Settle(int frames = 30);

    std::vector<std::string> shownPages;

private:
    Subscription pageWatch;
};

} // namespace KMatchThree::Meta
