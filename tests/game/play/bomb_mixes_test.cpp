#include "framework/contexts/live_context.h"
#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slot_info.h"
#include "game/content/bomb.h"
#include "game/content/chip_mix.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/score.h"
#include "tests/support/board_game.h"

#include <gmock/gmock.h>

#include <ostream>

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

// The shipped swap mode on a board of colours that make no line, with two bombs in the middle
// of its third column.
class BombMixes : public BoardGame, public testing::WithParamInterface<Recipe> {
protected:
    static constexpr int2 lower{2, 1};
    static constexpr int2 upper{2, 2};

    void Build(const std::string& below, const std::string& above) {
        std::vector<std::string> rows;
        for (int y = 4; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < 6; ++x)
                row += std::string_view("POCWNA")[static_cast<std::size_t>((x + 2 * y) % 6)];
            rows.push_back(row);
        }
        BoardGame::Build(rows, {.adjust = [&](Level& level) {
                             Place(level, lower, below, 0);
                             Place(level, upper, above, 1);
                         }});
        ASSERT_TRUE(Settle());
    }

    // Steps until the move has settled, and says which mixes were made meanwhile.
    std::vector<std::string> MixesUntilSettled() {
        std::vector<std::string> made;
        std::vector<std::shared_ptr<ChipMix>> seen;
        EXPECT_TRUE(FrameUntil(
            [&] {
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
                design->GetVariable<ColoredVariable>()->info = ItemColorInfo::ByID(colour);
                slot->AddContent(design);
            }
    }
};

TEST_P(BombMixes, MakeTheirMixWithOneSwapInEitherDirectionForOneMove) {
    const Recipe& recipe = GetParam();
    for (const bool up : {true, false}) {
        SCOPED_TRACE(up ? "the lower one swiped up" : "the upper one swiped down");
        Build(recipe.first, recipe.second);
        ASSERT_EQ(ChipAt(lower)->ID(), recipe.first);
        ASSERT_EQ(ChipAt(upper)->ID(), recipe.second);
        const auto bombs = std::vector{ChipAt(lower), ChipAt(upper)};
        if (up)
            Swipe(lower, upper);
        else
            Swipe(upper, lower);
        EXPECT_THAT(MixesUntilSettled(), testing::ElementsAre(recipe.mix));
        EXPECT_EQ(gameplay->Turns(), 1);
        for (const auto& bomb : bombs)
            EXPECT_FALSE(bomb->IsAlive());
        EXPECT_GT(score->Value(), 0);
        EXPECT_EQ(announcedPoints, score->Value());
        NewSpace();
    }
}

INSTANTIATE_TEST_SUITE_P(Swap, BombMixes,
                         testing::Values(Recipe{"Bomb", "Bomb", "BigBlast"},
                                         Recipe{"LineAcross", "LineAcross", "CrossLines"},
                                         Recipe{"LineAcross", "LineDown", "CrossLines"},
                                         Recipe{"LineDown", "LineAcross", "CrossLines"},
                                         Recipe{"LineDown", "LineDown", "CrossLines"},
                                         Recipe{"Bomb", "LineAcross", "WideCross"},
                                         Recipe{"LineAcross", "Bomb", "WideCross"},
                                         Recipe{"Bomb", "LineDown", "WideCross"},
                                         Recipe{"LineDown", "Bomb", "WideCross"}),
                         [](const testing::TestParamInfo<Recipe>& info) {
                             return info.param.first + info.param.second;
                         });

} // namespace
} // namespace KMatchThree
