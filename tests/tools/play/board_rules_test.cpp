/*
 * Breaks a settled board in one way at a time and checks that the rules report exactly that. A
 * case pairs a change to the board with a part of the sentence expected for it, and runs on a
 * board of its own, built from the same nine chips.
 */
#include "game/board/field.h"
#include "game/board/slot.h"
#include "game/content/chip.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/score.h"
#include "tests/support/board_game.h"
#include "tools/play/board_rules.h"

#include <gmock/gmock.h>

namespace KMatchThree {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class BoardRules : public BoardGame {
protected:
    // Reads the gameplay, the field and the announced points as they are at the moment of the
    // call, so it can be asked before and after a change.
    std::vector<std::string> Broken() {
        return Play::BrokenRules(*gameplay, *field, announcedPoints);
    }
};

TEST_F(BoardRules, HoldOnASettledBoardAndNameEachThatIsBroken) {
    struct Case {
        const char* name;
        std::function<void(BoardRules&)> breakIt;
        const char* said;
    };
    const Case cases[] = {
        {"a chip that has left its centre",
         [](BoardRules& board) { board.ChipAt({1, 1})->SetLocalPosition({.3f, 0}); },
         "in (1, 1) is not at rest"},
        {"a second chip listed in a slot",
         [](BoardRules& board) { board.At({0, 0})->LinkContent(board.ChipAt({1, 0})); },
         "slot (0, 0) holds 2 chips"},
        {"a body drawn away from its chip",
         [](BoardRules& board) {
             board.ChipAt({2, 2})->Body()->Object().SetLocalPosition({5, 5, 0});
         },
         "in (2, 2) is drawn at (5, 5)"},
        {"points that were never announced",
         [](BoardRules& board) {
             const auto& score = board.gameplay->GetScore();
             score->SetValue(score->Value() + 10);
         },
         "but the points announced come to"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Build({"R B G", "Y R B", "G Y R"}, {.generators = false});
        ASSERT_TRUE(Settle());
        // The board has to be without faults first; otherwise the single sentence expected below
        // could come from something other than the change.
        ASSERT_THAT(Broken(), IsEmpty());
        test.breakIt(*this);
        EXPECT_THAT(Broken(), ElementsAre(HasSubstr(test.said)));
        // The old field is killed and given a frame before the next case builds its own.
        field->Kill();
        Frame();
    }
}

} // namespace
} // namespace KMatchThree
