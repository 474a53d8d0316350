/*
 * Puts every ordered pair of eight bombs side by side on a board that has no match of its own,
 * joins them by a swipe, a tap or a drawn chain, and compares the mixes that appear with those
 * worked out by MixOf. Build lays the board and lets it settle, the test makes its gesture, and
 * MixesUntilSettled then steps frames and collects mixes until the board rests. Each pass of a
 * loop ends with NewSpace, before the next Build.
 */
#include "framework/contexts/live_context.h"
#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slot_info.h"
#include "game/content/bomb.h"
#include "game/content/chip.h"
#include "game/content/chip_mix.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/score.h"
#include "tests/support/board_game.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace KMatchThree {
namespace {

// Two bombs of the catalogue side by side, and what the swap mode mixes them into.
struct Recipe {
    std::string first;
    std::string second;
    std::string mix;
};

void PrintTo(const Recipe& recipe, std::ostream* stream) {
    *stream << recipe.first << " + " << recipe.second << " -> " << recipe.mix;
}

// A shipped mode on a board of colours that make no line and no group, with two bombs in the
// middle of its third column.
class BombMixes : public BoardGame, public testing::WithParamInterface<Recipe> {
protected:
    // Cells are column first, and rows count upwards from the bottom, so the upper cell is the one
    // with y = 2.
    static constexpr int2 lower{2, 1};
    static constexpr int2 upper{2, 2};

    void Build(const std::string& below, const std::string& above,
               const std::string& mode = "Swap") {
        std::vector<std::string> rows;
        // The rows are listed from the top of the board, so y runs down from 4 to 0.
        for (int y = 4; y >= 0; --y) {
            std::string row;
            // The index moves by 1 from column to column and by 2 from row to row, modulo 6, so no
            // cell shares a colour with a neighbour. Row 0 reads POCWNA and row 1 above it CWNAPO.
            for (int x = 0; x < 6; ++x)
                row += std::string_view("POCWNA")[static_cast<std::size_t>((x + 2 * y) % 6)];
            rows.push_back(row);
        }
        // The bombs get the different colours 0 and 1, so a shared colour cannot be what joins
        // them.
        BoardGame::Build(rows, {.gameplay = mode, .adjust = [&](Level& level) {
                                    Place(level, lower, below, 0);
                                    Place(level, upper, above, 1);
                                }});
        ASSERT_TRUE(Settle());
    }

    // Steps until the move has settled, and says which mixes were made meanwhile.
    std::vector<std::string> MixesUntilSettled() {
        std::vector<std::string> made;
        // A mix can stay in the context for several frames, so it is told apart by its pointer and
        // counted once, while two mixes with the same ID would both be listed. Holding the
        // pointers also keeps an address from being used again by a later mix.
        std::vector<std::shared_ptr<ChipMix>> seen;
        EXPECT_TRUE(FrameUntil(
            [&] {
                // The condition does the collecting too, and does it before it asks whether the
                // board is settled, so a mix present in the last frame still counts.
                for (const auto& mix : field->GetContext()->GetAll<ChipMix>())
                    if (std::ranges::find(seen, mix) == seen.end()) {
                        seen.push_back(mix);
                        made.push_back(mix->ID());
                    }
                return IsSettled();
            },
            settleBudget));
        return made;
    }

private:
    static void Place(Level& level, int2 cell, const std::string& id, int colour) {
        for (const auto& slot : level.slots)
            if (slot->coordinate == cell) {
                auto design =
                    std::make_shared<ContentInfo>(LevelContent::GetItem<LevelContent>(id));
                // A bomb without this variable has no colour to set, and the colour argument is
                // then ignored.
                if (const auto colored = design->GetVariable<ColoredVariable>())
                    colored->info = ItemColorInfo::ByID(colour);
                slot->AddContent(design);
            }
    }
};

TEST_P(BombMixes, MakeTheirMixWithOneSwapInEitherDirectionForOneMove) {
    const Recipe& recipe = GetParam();
    for (const bool up : {true, false}) {
        SCOPED_TRACE(up ? "the lower one swiped up" : "the upper one swiped down");
        Build(recipe.first, recipe.second);
        // Both bombs must have come through the settling in Build unchanged and in their cells, or
        // the swipe would test some other pair.
        ASSERT_EQ(ChipAt(lower)->ID(), recipe.first);
        ASSERT_EQ(ChipAt(upper)->ID(), recipe.second);
        // These pointers are kept so that the bombs can still be asked whether they are alive
        // after they have left their cells.
        const auto bombs = std::vector{ChipAt(lower), ChipAt(upper)};
        if (up)
            Swipe(lower, upper);
        else
            Swipe(upper, lower);
        // ElementsAre with one ID demands exactly one mix: a second one, even of the same kind,
        // fails the test.
        EXPECT_THAT(MixesUntilSettled(), testing::ElementsAre(recipe.mix));
        EXPECT_EQ(gameplay->Turns(), 1);
        for (const auto& bomb : bombs)
            EXPECT_FALSE(bomb->IsAlive());
        EXPECT_GT(score->Value(), 0);
        EXPECT_EQ(announcedPoints, score->Value());
        NewSpace();
    }
}

TEST_P(BombMixes, MakeTheSameMixWithOneTapOrOneChainOfTheTwoForOneMove) {
    const Recipe& recipe = GetParam();
    for (const std::string mode : {"Tap", "Chain"}) {
        SCOPED_TRACE(mode);
        Build(recipe.first, recipe.second, mode);
        const auto bombs = std::vector{ChipAt(lower), ChipAt(upper)};
        // A chain takes only chips of a colour, also for a recipe: a bomb of none never mixes
        // there.
        const auto colored = [](const std::shared_ptr<Chip>& chip) {
            return dynamic_cast<const IColored*>(chip.get()) != nullptr;
        };
        // A tap mixes any pair. A chain needs a colour on both bombs, so one colourless bomb is
        // enough to expect no mix.
        const bool mixes = mode == "Tap" || std::ranges::all_of(bombs, colored);
        if (mode == "Tap")
            Tap(lower);
        else
            Draw({lower, upper});
        const auto made = MixesUntilSettled();
        if (mixes) {
            EXPECT_THAT(made, testing::ElementsAre(recipe.mix));
            EXPECT_EQ(gameplay->Turns(), 1);
            for (const auto& bomb : bombs)
                EXPECT_FALSE(bomb->IsAlive());
        } else {
            // A chain that is not taken must cost nothing: no mix is made and no turn is counted.
            // The check of the points after the branches holds in both cases.
            EXPECT_THAT(made, testing::IsEmpty());
            EXPECT_EQ(gameplay->Turns(), 0);
        }
        EXPECT_EQ(announcedPoints, score->Value());
        NewSpace();
    }
}

// What two bombs make: two of a kind their own mix, a line with the area bomb a wide cross, and a
// jumping or node bomb with any other the mix that it leads.
std::string MixOf(const std::string& a, const std::string& b) {
    // Folds the catalogue IDs that act alike into one kind, so LineAcross with LineDown counts as
    // two of a kind. An ID outside the three groups, here only Bomb, is its own kind.
    const auto kind = [](const std::string& id) {
        if (id == "LineAcross" || id == "LineDown")
            return std::string("Line");
        if (id == "Jump" || id == "JumpJar")
            return std::string("Jump");
        if (id == "Chocolate" || id == "Coconut" || id == "ChocolateBomb")
            return std::string("Node");
        return id;
    };
    const std::string first = kind(a);
    const std::string second = kind(b);
    // The order of these tests matters. Node is asked first and so wins over Jump and over another
    // Node: Jump with Coconut and Chocolate with Coconut are both Mixable.
    if (first == "Node" || second == "Node")
        return "Mixable";
    // Jump with JumpJar gives Swarm, as both are of the kind Jump; JumpJar with LineDown gives
    // Mixable.
    if (first == "Jump" || second == "Jump")
        return first == second ? "Swarm" : "Mixable";
    if (first == "Line" && second == "Line")
        return "CrossLines";
    if (first == "Bomb" && second == "Bomb")
        return "BigBlast";
    // Of the kinds in use, only a line with a Bomb, in either order, gets this far.
    return "WideCross";
}

// Every ordered pair of the catalogue's bombs.
std::vector<Recipe> EveryPair() {
    const std::vector<std::string> bombs{"Bomb",    "LineAcross", "LineDown", "Jump",
                                         "JumpJar", "Chocolate",  "Coconut",  "ChocolateBomb"};
    std::vector<Recipe> recipes;
    // Eight by eight gives 64 recipes, among them each bomb with itself. The order counts because
    // the first of a pair goes into the lower cell.
    for (const auto& first : bombs)
        for (const auto& second : bombs)
            recipes.push_back({first, second, MixOf(first, second)});
    return recipes;
}

INSTANTIATE_TEST_SUITE_P(Shipped, BombMixes, testing::ValuesIn(EveryPair()),
                         [](const testing::TestParamInfo<Recipe>& info) {
                             // GoogleTest needs a unique name for each case; the two IDs joined
                             // give one, such as JumpJarBomb.
                             return info.param.first + info.param.second;
                         });

} // namespace
} // namespace KMatchThree
