#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slots.h"
#include "game/content/ingredient.h"
#include "game/content/ladybird.h"
#include "game/gameplay/gameplay_task.h"
#include "obstacle_board.h"

namespace KMatchThree::ObstacleTesting {
namespace {

// A nut whose selection loops until somebody ends it, as a tapped chip's does.
constexpr auto nutItem =
    "{type: KMatchThree.Core.Ingredient, ID: Nut, body: Nut, scoreReward: 100}";
constexpr auto nutBody = R"(
Nut:
  SlotContentBody: {}
  ContentAnimator:
    clips:
      Selected: {wrap: loop, length: 0.6, tracks: {.: {angle: {0: 0, 0.3: 10, 0.6: 0}}}}
      Destroying: {length: 0.3, tracks: {.: {angle: {0: 0, 0.3: 90}}}})";

// The ingredient stands above a strawberry that a swap lines up along the bottom row, and the
// basket lies under that strawberry. The board has no refills.
const std::vector<std::string> orchard = {
    "B Y B Y", //
    "G B P C", //
    "Y B W O", //
    "R R G R", //
};
// The strawberries go, the ingredient falls into the basket and is collected, and the chips
// above it fall once more. A move is left, so the board is not shuffled.
const std::vector<std::string> collected = {
    "_ _ _ Y", //
    "_ Y B C", //
    "B B P O", //
    "G B W G", //
};

class Ingredients : public BoardGame {
protected:
    Ingredients() : BoardGame(nutItem, [this] { AddFile("bodies/nut.yaml", nutBody); }) {}

    // Builds the orchard with that ingredient and records the tasks of the turn loop, with
    // "collect" where the ingredient's destruction is announced.
    void BuildOrchard(const std::string& id) {
        Build(orchard, {.generators = false, .adjust = [&](Level& level) {
                            Place(level, {{{0, 1}, id}, {{0, 0}, "Basket"}});
                        }});
        ingredient = field->GetContext()->Get<Ingredient>();
        tasks = field->Events()->onStartTask.Subscribe(
            [this](LevelGameplayTask& task) { trace.push_back(task.ToString()); });
        collects =
            field->Events()->onStartDestroying.Subscribe([this](SlotContent& content, HitContext*) {
                if (&content == ingredient.get())
                    trace.emplace_back("collect");
            });
    }

    std::shared_ptr<Ingredient> ingredient;
    std::vector<std::string> trace;
    Subscription tasks;
    Subscription collects;
};

TEST_F(Ingredients, FallIntoTheBasketAndAreCollectedAfterTheMatchThenGravityRunsAgain) {
    for (const std::string id : {"Acorn", "Ladybird"}) {
        NewSpace();
        trace.clear();
        BuildOrchard(id);
        ASSERT_TRUE(Settle()) << id;
        ASSERT_TRUE(ingredient) << id;
        EXPECT_EQ(ingredient->GetSlotModule()->Center(), int2(0, 1));
        std::vector<std::string> placed = orchard;
        placed[2][0] = '*';
        EXPECT_EQ(Grid(), placed);

        Swipe({2, 0}, {3, 0});
        ASSERT_TRUE(Settle()) << id;
        EXPECT_EQ(Grid(), collected) << id;
        EXPECT_EQ(score->Value(), 3 * 20 + 100) << id;
        // Collected, not killed: it has left the board's slots.
        EXPECT_TRUE(ingredient->IsAlive()) << id;
        EXPECT_FALSE(ingredient->GetSlotModule()->HasSlot()) << id;
        const auto at = std::ranges::find(trace, "collect");
        ASSERT_NE(at, trace.end()) << testing::PrintToString(trace);
        EXPECT_EQ(std::ranges::count(trace, "collect"), 1);
        ASSERT_TRUE(at != trace.begin() && at + 1 != trace.end());
        EXPECT_EQ(*(at - 1), "ReactionTask") << testing::PrintToString(trace);
        EXPECT_EQ(*(at + 1), "GravityTask") << testing::PrintToString(trace);
        tasks = {};
        collects = {};
    }
}

TEST_F(Ingredients, ALadybirdFliesOffUpwardAndIsNotKilled) {
    BuildOrchard("Ladybird");
    ASSERT_TRUE(Settle());
    Swipe({2, 0}, {3, 0});
    ASSERT_TRUE(FrameUntil([&] { return !ingredient->GetSlotModule()->HasSlot(); }, 600));
    const Vector2 takeOff = ingredient->Position();
    Frame(60);
    EXPECT_GT(ingredient->Position().y, takeOff.y + 1);
    Frame(4 * 60);
    EXPECT_TRUE(ingredient->IsAlive());
    EXPECT_TRUE(Settle());
}

// A bomb beside an acorn leaves it be, unless the acorn stands in a basket.
TEST_F(Ingredients, IgnoreABombAwayFromTheirBasket) {
    const std::vector<std::string> rows = {
        "B O C W P", //
        "O C Y P B", //
        "Y r R G R", //
    };
    struct Case {
        bool inBasket;
        bool alive;
    };
    int points[2] = {};
    for (const Case test : {Case{false, true}, Case{true, false}}) {
        NewSpace();
        Build(rows, {.generators = false, .adjust = [&](Level& level) {
                         Place(level, {{{2, 1}, "Acorn"}});
                         if (test.inBasket)
                             Place(level, {{{2, 1}, "Basket"}});
                     }});
        ASSERT_TRUE(Settle());
        const auto acorn = field->GetContext()->Get<Ingredient>();
        ASSERT_TRUE(acorn);
        Swipe({3, 0}, {4, 0});
        ASSERT_TRUE(Settle());
        EXPECT_EQ(acorn->IsAlive(), test.alive) << test.inBasket;
        if (test.alive)
            EXPECT_EQ(acorn->GetSlotModule()->Center(), int2(2, 0)) << "it fell in place";
        points[test.inBasket ? 1 : 0] = score->Value();
    }
    EXPECT_EQ(points[1], points[0] + 100);
}

// A tapped ingredient still plays its selection as it reaches the basket; its collection must not
// wait behind that loop.
TEST_F(Ingredients, ASelectedIngredientIsCollectedAllTheSame) {
    BuildOrchard("Nut");
    ASSERT_TRUE(Settle());
    const Subscription select =
        field->Events()->onStartTask.Subscribe([this](LevelGameplayTask& task) {
            const auto slot = ingredient->GetSlotModule()->Slot();
            if (task.ToString() == "ReactionTask" && slot && slot->HasContent<IngredientTarget>())
                field->GetSlots()->Select(slot);
        });
    Swipe({2, 0}, {3, 0});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Grid(), collected);
    EXPECT_FALSE(ingredient->GetSlotModule()->HasSlot());
}

} // namespace
} // namespace KMatchThree::ObstacleTesting
