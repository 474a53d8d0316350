#include "framework/bodies/asset_manager.h"
#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/level.h"
#include "game/board/level_events.h"
#include "game/board/slot_info.h"
#include "game/content/bomb.h"
#include "game/content/node_bomb.h"
#include "game/gameplay/level_gameplay.h"
#include "game/presentation/effect_body.h"
#include "game/presentation/feed_line_effect.h"
#include "game/presentation/node_effect.h"
#include "tests/support/board_game.h"

#include <gmock/gmock.h>

namespace KMatchThree {
namespace {

// A shipped bomb of the catalogue, of a colour or none, in a cell of the level.
struct Placed {
    std::string id;
    int2 cell;
    int colour = -1;
};

// The shipped swap mode with node bombs put into the level, among fruit that makes no line.
class NodeBombsInPlay : public BoardGame {
protected:
    void Build(const std::vector<Placed>& bombs) {
        // The filler repeats every six cells along a row and every three along a column.
        constexpr std::string_view filler = "POCWNA";
        std::vector<std::string> rows(6);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                rows[static_cast<std::size_t>(5 - y)] +=
                    filler[static_cast<std::size_t>((x + 2 * y) % 6)];
        BoardGame::Build(rows, {.generators = false, .adjust = [bombs](Level& level) {
                                    for (const Placed& bomb : bombs)
                                        Place(level, bomb);
                                }});
        destroyed = field->Events()->onSlotContentDestroyed.Subscribe([this](SlotContent& content) {
            if (dynamic_cast<BombChipBase*>(&content))
                ++bombsGone;
            ++gone;
        });
        ASSERT_TRUE(Settle());
    }

    static void Place(Level& level, const Placed& bomb) {
        auto design = std::make_shared<ContentInfo>(LevelContent::GetItem<LevelContent>(bomb.id));
        if (bomb.colour >= 0)
            design->GetVariable<ColoredVariable>()->info = ItemColorInfo::ByID(bomb.colour);
        for (const auto& slot : level.slots)
            if (slot->coordinate == bomb.cell)
                slot->AddContent(design);
    }

    Subscription destroyed;
    int gone = 0;
    int bombsGone = 0;
};

// A body of both kinds would be flown and fed at once; one of neither would never land its node.
TEST_F(NodeBombsInPlay, OfTheCatalogueSendNodesThatFlyOrFeedButNeverBoth) {
    const auto bombs = LevelContent::GetStorage().Items<NodeBombBase>();
    ASSERT_FALSE(bombs.empty());
    for (const auto& bomb : bombs) {
        const auto body = AssetManager::GetTemplate<EffectBody>(bomb->nodeEffect);
        ASSERT_TRUE(body) << bomb->ID();
        const bool flies = static_cast<bool>(body->Object().GetComponent<NodeEffectTag>());
        const bool feeds = static_cast<bool>(body->Object().GetComponent<FeedLineEffectTag>());
        EXPECT_NE(flies, feeds) << bomb->ID();
    }
}

// Two bombs side by side, swapped with each other.
struct Recipe {
    Placed first;
    Placed second;
    // The least that the move destroys, and the least of it that are bombs.
    int gone;
    int bombs;
};

class NodeBombRecipes : public NodeBombsInPlay, public testing::WithParamInterface<Recipe> {};

TEST_P(NodeBombRecipes, AreOneMoveThatEndsWithBothBombsGone) {
    const Recipe& recipe = GetParam();
    Build({recipe.first, recipe.second});
    const auto first = ChipAt(recipe.first.cell);
    const auto second = ChipAt(recipe.second.cell);
    ASSERT_TRUE(std::dynamic_pointer_cast<NodeBombBase>(first));
    ASSERT_TRUE(std::dynamic_pointer_cast<BombChipBase>(second));
    Swipe(recipe.first.cell, recipe.second.cell);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gameplay->Turns(), 1);
    EXPECT_FALSE(first->IsAlive());
    EXPECT_FALSE(second->IsAlive());
    EXPECT_GE(gone, recipe.gone);
    EXPECT_GE(bombsGone, recipe.bombs);
}

// Four grapes, the colour 4, stand on the board besides the bombs.
INSTANTIATE_TEST_SUITE_P(
    Swapped, NodeBombRecipes,
    testing::Values(
        // Every grape becomes a bomb, and each of them blasts its neighbours.
        Recipe{{"Chocolate", {2, 2}, 4}, {"Bomb", {3, 2}, 0}, 12, 5},
        Recipe{{"Coconut", {2, 2}}, {"Bomb", {3, 2}, 4}, 12, 5},
        // Every other content of the board; the two node bombs go without a blast of their own.
        Recipe{{"Chocolate", {2, 2}, 4}, {"Coconut", {3, 2}}, 34, 0},
        Recipe{{"Chocolate", {2, 2}, 4}, {"Chocolate", {3, 2}, 1}, 34, 0},
        Recipe{{"Coconut", {2, 2}}, {"Coconut", {3, 2}}, 34, 0}),
    [](const testing::TestParamInfo<Recipe>& info) {
        return info.param.first.id + "With" + info.param.second.id;
    });

} // namespace
} // namespace KMatchThree
