/*
 * Runs move limitations against a small screen with two tagged areas and a pooled counter body. A
 * limitation is built from a design variable and added to a space, which gives it one counter for
 * each area. The tests then read the counters' texts as moves are spent, as the number is set
 * directly and as the limitation is killed. The numeric rules are checked on limitations that join
 * no space.
 */
#include "engine/scene/rect_transform.h"
#include "engine/text/label.h"
#include "framework/labels/ui_refresh.h"
#include "framework/spaces/space.h"
#include "game/board/design_variables.h"
#include "game/game_module.h"
#include "game/scripts/level_limitation.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

namespace KMatchThree {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Level : Space {
    // The space has nothing to play at its end, so an empty routine is enough.
    Routine Complete() override { return {}; }
};

// Two limitation areas of the level's screen, and the pooled body of a counter.
constexpr auto scene = R"(
Screen:
  Canvas: {}
  children:
    Top: {RectTransform: {size: [200, 80]}, ObjectTag: {tag: Field.Limitation}}
    Side: {RectTransform: {size: [90, 120]}, ObjectTag: {tag: Field.Limitation}})";

// The body's own size of 10 by 10 differs from both areas, so a counter that has an area's size
// must have been fitted to it.
constexpr auto bodies = R"(
MovesCounter:
  RectTransform: {size: [10, 10]}
  LevelLimitationBody: {label: Text}
  children:
    Text: {RectTransform: {}, Label: {}})";

class Limitations : public FrameworkTest {
protected:
    Limitations() {
        RegisterGame();
        GameModule().AddClass<Level, Space>("Test.Level");
        // The bodies' file is added before the launch, and the space is created after it.
        AddFile("bodies/limits.yaml", bodies);
        Launch(scene);
        space = Space::Create<Level>();
        space->SetEnabled(true);
    }

    // The count goes in through the design variable and not straight into movesLeft, so the rule
    // for small counts applies here too.
    static std::shared_ptr<LevelMovements> Moves(int count) {
        auto moves = LevelMovements::New<LevelMovements>("MovesCounter");
        auto design = std::make_shared<CountVariable>();
        design->value = count;
        moves->SetupVariable(design);
        return moves;
    }

    // The text of every counter, in the order of the areas.
    static std::vector<std::string> Counters(const LevelLimitation& limitation) {
        std::vector<std::string> texts;
        // A body that no longer exists is listed as "gone", which keeps the list as long as the
        // bodies and avoids reading through an empty handle.
        for (const auto& body : limitation.bodies)
            texts.push_back(body ? body->label->Text() : "gone");
        return texts;
    }

    std::shared_ptr<Level> space;
};

TEST_F(Limitations, ShowTheirMovesInEveryTaggedAreaAndGiveTheirCountersBackToThePool) {
    const auto moves = Moves(12);
    space->AddItem(moves);
    EXPECT_THAT(Counters(*moves), ElementsAre("12", "12"));
    ASSERT_EQ(moves->bodies.size(), 2);
    for (const auto& [body, area] :
         {std::pair(moves->bodies[0], "Screen/Top"), std::pair(moves->bodies[1], "Screen/Side")}) {
        EXPECT_EQ(body->Object().Parent(), &ObjectAt(area));
        EXPECT_EQ(body->Object().Rectangle()->Size(), ObjectAt(area).Rectangle()->Size());
        EXPECT_EQ(body->Item(), moves);
    }
    // The counters are held in the list of bodies alone; the single body of the item stays empty.
    EXPECT_FALSE(moves->Body());

    // A move updates both texts at once, while the direct change of movesLeft below is followed by
    // a refresh before the texts are read.
    moves->OnMove();
    EXPECT_THAT(Counters(*moves), ElementsAre("11", "11"));
    moves->movesLeft = 4;
    UIRefresh::Invoke();
    EXPECT_THAT(Counters(*moves), ElementsAre("4", "4"));

    // The handle is taken before the kill because the kill empties the list. It stays valid
    // afterwards, since the counter is pooled and not destroyed.
    const Handle<LevelLimitationBody> first = moves->bodies[0].ToHandle();
    moves->Kill();
    EXPECT_THAT(moves->bodies, IsEmpty());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsPooled());
    EXPECT_EQ(first->label->Text(), "");

    // The next level's limitation takes the pooled counters.
    const auto next = Moves(30);
    space->AddItem(next);
    EXPECT_THAT(Counters(*next), ElementsAre("30", "30"));
}

TEST_F(Limitations, TakeTheirMovesFromTheDesignAndNeverGoBelowNone) {
    struct Case {
        int count;
        int movesLeft;
    };
    // A design of 1 or less is an untouched one and keeps the moves of a fresh limitation.
    for (const auto& [count, movesLeft] : {Case{0, 15}, Case{1, 15}, Case{2, 2}, Case{40, 40}})
        EXPECT_EQ(Moves(count)->movesLeft, movesLeft) << count;

    auto moves = Moves(3);
    // The units are the smaller of what is asked and what is left: 3 of 8 with three moves, all 8
    // with twenty.
    EXPECT_EQ(moves->GetUnits(8), 3);
    EXPECT_EQ(Moves(20)->GetUnits(8), 8);
    // Five moves are spent on a count of 3, so the last two meet the floor of 0 instead of going
    // to -2.
    for (int move = 0; move < 5; ++move)
        moves->OnMove();
    EXPECT_EQ(moves->movesLeft, 0);
    EXPECT_FALSE(moves->AllowToMove());
    EXPECT_EQ(moves->GetUnits(8), 0);
}

} // namespace
} // namespace KMatchThree
