/*
 * Plays the chain mode by moving one finger over small boards and checks the path, its line, the
 * bomb preview, the turns and the grid that is left. A case calls Build, which also waits for the
 * board to settle, then presses, moves and lifts, and settles again before it reads the result.
 * Since there are no generators, the cells that a move empties stay empty at the top of their
 * columns, and whole grids can be compared. Other cases look at what the mode does with boxed-in
 * or stuck boards, with recipes for two chips, and with a path that is interrupted.
 */
#include "engine/drawing/camera.h"
#include "engine/drawing/sprite.h"
#include "engine/scene/scene_object.h"
#include "framework/bodies/asset_manager.h"
#include "framework/cameras/camera_operator.h"
#include "framework/cameras/space_camera.h"
#include "framework/shapes/k_line_2d.h"
#include "game/board/content_info.h"
#include "game/board/field.h"
#include "game/board/item_color_palette.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slot_info.h"
#include "game/board/slots.h"
#include "game/content/bomb.h"
#include "game/content/chip.h"
#include "game/content/chip_mix.h"
#include "game/game_module.h"
#include "game/gameplay/external_task.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/match_chain_gameplay.h"
#include "game/gameplay/score.h"
#include "game/presentation/content_overlay.h"
#include "tests/support/board_game.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace KMatchThree {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// A mix that writes down its chips and where they stood as it was made, and acts for a few steps.
struct Smoothie : ChipMix {
    // The positions are copied here because the chips are destroyed later. The mix keeps the pair
    // in the order of the parameters, the centre first, which is the order that the recipe test
    // compares.
    void Prepare(const std::shared_ptr<Chip>& centerChip,
                 const std::shared_ptr<Chip>& secondChip) override {
        prepared = {centerChip, secondChip};
        secondAt = secondChip->Position();
        centerAt = centerChip->Position();
    }
    // Ten steps in which nothing on the board is touched, so a grid read after the mix shows only
    // the loss of its two chips.
    Routine Logic() override {
        for (int step = 0; step < 10; ++step)
            co_yield NextStep;
    }

    std::vector<std::shared_ptr<Chip>> prepared;
    Vector2 centerAt;
    Vector2 secondAt;
};

// A universal chip, a bomb whose overlay shows, and the mix of a recipe.
constexpr auto items = R"(
    {type: KMatchThree.Core.CoconutCandy, ID: Nut, body: Fruit},
    {type: KMatchThree.Core.Bomb, ID: Preview, body: FruitBomb, overlay: AreaBombStrawberry},
    {type: Test.Smoothie, ID: Smoothie})";

// The shipped chain mode on boards without generators, with a rule of four slots for the
// previewing bomb, played by one finger that the test moves frame by frame.
class Chains : public BoardGame {
protected:
    // The callback registers the class under the same string that the catalogue text gives as its
    // type, so the two have to change together.
    Chains()
        : BoardGame(items, [] { GameModule().AddClass<Smoothie, ChipMix>("Test.Smoothie"); }) {}

    // The mode's own combinations are replaced by a single rule, so the bomb that a path earns
    // does not depend on the shipped list. The rule's count is left at its default of four, and
    // cases with three and four slots rely on that.
    void Build(const std::vector<std::string>& rows, std::function<void(Level&)> adjust = {}) {
        BoardGame::Build(rows, {.gameplay = "Chain", .generators = false, .adjust = adjust});
        mode = std::dynamic_pointer_cast<MatchChainGameplay>(gameplay);
        ASSERT_TRUE(mode);
        auto rule = std::make_shared<MatchChainGameplay::Combination>();
        rule->bomb = "Preview";
        mode->combinations = {rule};
        // Subscribed before the board settles, so a shuffle that fails on the starting board is
        // counted too. The count runs on over a second Build in the same test.
        shuffleFailed = field->Events()->onShuffleIsNotPossible.Subscribe([this] { ++failures; });
        ASSERT_TRUE(Settle());
    }

    // Each touch is followed by one frame, in which the mode can take it in. The point is kept in
    // a field because Lift has to release the finger where it last was.
    void Press(int2 cell) {
        at = ScreenPoint(cell);
        platform->TouchDown(at);
        Frame();
    }
    void MoveTo(int2 cell) {
        at = ScreenPoint(cell);
        platform->TouchMove(at);
        Frame();
    }
    void Lift() {
        platform->TouchUp(at);
        Frame();
    }

    // The cells come in the order in which they were picked, so the first is where the finger went
    // down and the last is the end that grows or shortens.
    std::vector<int2> Path() const {
        std::vector<int2> cells;
        for (const auto& slot : mode->SelectedSlots())
            cells.push_back(slot->coordinate);
        return cells;
    }

    // Where the line's points are drawn on the screen.
    std::vector<Vector2> LineOnScreen() const {
        // The line's points are local to its object, so they go through the object's transform and
        // then the camera before they can be compared with the finger's screen points.
        const Camera& camera = *cameraOperator->GetCamera()->EngineCamera();
        std::vector<Vector2> points;
        for (const Vector2& point : mode->line->Points()) {
            const Vector3 world = mode->line->Object().TransformPoint({point.x, point.y, 0});
            points.push_back(camera.WorldToScreen({world.x, world.y}));
        }
        return points;
    }

    // The cell must hold a chip. The result is null both when its body has no overlay component
    // and when that component shows no sprite, so a null means only that no preview is seen.
    std::shared_ptr<const Sprite> OverlayAt(int2 cell) const {
        const auto body = ChipAt(cell)->Body().ToHandle();
        const auto overlay = body->Object().GetComponentInChildren<ContentOverlay>();
        return overlay ? overlay->Overlay() : nullptr;
    }

    static std::shared_ptr<ContentInfo> Design(std::string_view id) {
        return std::make_shared<ContentInfo>(LevelContent::GetItem<LevelContent>(id));
    }

    std::shared_ptr<MatchChainGameplay> mode;
    Subscription shuffleFailed;
    int failures = 0;
    Vector2 at;
};

// Compares each axis on its own, with half a screen unit of tolerance for the rounding in the
// transforms.
MATCHER_P(IsNear, expected, "") {
    return std::abs(arg.x - expected.x) < .5f && std::abs(arg.y - expected.y) < .5f;
}

// The red chips lie in the third row from the top, which is y = 1, at x from 0 to 3. The G and Y
// chips above them alternate, so no two of one colour share a side there.
const std::vector<std::string> redRow = {
    "G Y G Y G", //
    "Y G Y G Y", //
    "R R R R B", //
    "B Y B Y G", //
};

TEST_F(Chains, TheLineFollowsTheFingerShortensOnTheWayBackPreviewsItsBombAndUnwindsFromTheEnd) {
    Build(redRow);
    const auto preview = AssetManager::GetAsset<Sprite>("AreaBombStrawberry");
    ASSERT_TRUE(mode->line) << "the catalogue's chain mode draws its path";
    Press({0, 1});
    MoveTo({1, 1});
    MoveTo({2, 1});
    EXPECT_THAT(Path(), ElementsAre(int2(0, 1), int2(1, 1), int2(2, 1)));
    // On the offset, scaled board the line runs through the centres of the chips.
    EXPECT_THAT(LineOnScreen(),
                ElementsAre(IsNear(ScreenPoint(int2(0, 1))), IsNear(ScreenPoint(int2(1, 1))),
                            IsNear(ScreenPoint(int2(2, 1)))));
    // Only red, green and blue are compared, so the line may have its own transparency.
    const Color painted = mode->line->GetColor();
    const Color red = mode->ColorPalette()->Get(mode->stackColor.ID);
    EXPECT_EQ(Vector3(painted.r, painted.g, painted.b), Vector3(red.r, red.g, red.b));
    EXPECT_EQ(mode->stackColor, ItemColorInfo::ByID(ColourAt({0, 1})));
    EXPECT_EQ(OverlayAt({0, 1}), nullptr) << "three slots make no bomb";

    MoveTo({3, 1});
    EXPECT_EQ(OverlayAt({0, 1}), preview) << "four do, on the path's first plain chip";
    // Stepping back onto the slot before the end drops the end. The path goes from four slots to
    // three, one short of the rule, and so the preview has to vanish as well.
    MoveTo({2, 1});
    EXPECT_THAT(Path(), ElementsAre(int2(0, 1), int2(1, 1), int2(2, 1)));
    EXPECT_EQ(mode->line->Points().size(), 3u);
    EXPECT_EQ(OverlayAt({0, 1}), nullptr);
    // Forth again; a chip of another colour adds nothing.
    MoveTo({3, 1});
    MoveTo({3, 2});
    EXPECT_THAT(Path(), ElementsAre(int2(0, 1), int2(1, 1), int2(2, 1), int2(3, 1)));
    EXPECT_EQ(OverlayAt({0, 1}), preview);

    // Taken before the finger is lifted, since the slots lose these chips as they are hit. The
    // pointers still let the loop below ask each chip whether it is being destroyed.
    std::vector<std::shared_ptr<Chip>> chips;
    for (int x = 0; x < 4; ++x)
        chips.push_back(ChipAt({x, 1}));
    Lift();
    // Hit from the finger back to the start, one chip every 0.05 s of board time, with the line
    // shortened at each.
    std::vector<int> order;
    std::vector<float> times;
    for (int frame = 0; frame < 60 && order.size() < chips.size(); ++frame) {
        for (int x = 0; x < 4; ++x)
            if (chips[static_cast<std::size_t>(x)]->IsDestroying() &&
                std::ranges::find(order, x) == order.end()) {
                order.push_back(x);
                times.push_back(mode->Time().AbsoluteTime());
                // The chip has just been added to the order, so the first hit must leave 4 - 1 = 3
                // points and the last one none.
                EXPECT_EQ(mode->line->Points().size(), 4 - order.size());
            }
        Frame();
    }
    EXPECT_THAT(order, ElementsAre(3, 2, 1, 0));
    // A hit is noticed only at a frame, so a gap of 0.05 s may be seen as anything up to one frame
    // longer. The middle of that range is 0.05 + delta / 2, with delta / 2 allowed either way and
    // a little more for rounding.
    for (std::size_t hit = 1; hit < times.size(); ++hit)
        EXPECT_NEAR(times[hit] - times[hit - 1], .05f + delta / 2, delta / 2 + 1e-4f);

    ASSERT_TRUE(Settle());
    EXPECT_EQ(mode->Turns(), 1);
    EXPECT_TRUE(Path().empty());
    EXPECT_EQ(mode->stackColor, ItemColorInfo::None);
    // Index 2 is y = 1 on a board of four rows. The bomb, in lower case, takes the first cell, and
    // the G, Y and G from the row above drop into the other three.
    EXPECT_EQ(Grid()[2], "r G Y G B") << "a red bomb where the path began";
    EXPECT_EQ(score->Value(), announcedPoints);
    EXPECT_GT(score->Value(), 0);
}

TEST_F(Chains, AFastFingerIsProbedOneCellFromTheEndOfThePathTowardsIt) {
    Build(redRow);
    Press({0, 1});
    // Three cells in one frame: the probe falls on the next cell only, and then on one more in
    // each frame while the finger stays.
    MoveTo({3, 1});
    EXPECT_THAT(Path(), ElementsAre(int2(0, 1), int2(1, 1)));
    Frame();
    EXPECT_THAT(Path(), ElementsAre(int2(0, 1), int2(1, 1), int2(2, 1)));
    Lift();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mode->Turns(), 1);
}

TEST_F(Chains, RedRedBlueStopsAtTwoAndASingleChipCostsNothing) {
    Build({
        "G Y G Y", //
        "Y G Y G", //
        "R R B B", //
        "B Y B Y", //
    });
    // Kept to show that a path of one chip is dropped whole: no turn is counted, nothing is hit
    // and the selection is empty again.
    const auto before = Grid();
    Draw({{2, 1}});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mode->Turns(), 0);
    EXPECT_EQ(Grid(), before);
    EXPECT_TRUE(Path().empty());

    Press({0, 1});
    MoveTo({1, 1});
    MoveTo({2, 1});
    // The second blue chip matches the first, but the first was refused, so the path still ends at
    // (1, 1) in red and this one is refused too.
    MoveTo({3, 1});
    EXPECT_THAT(Path(), ElementsAre(int2(0, 1), int2(1, 1)));
    Lift();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mode->Turns(), 1);
    // The two reds leave, the chips above them drop by one, and the two gaps end up in the top
    // row. Two slots are enough for a move but not for a bomb.
    EXPECT_THAT(Grid(), ElementsAre("_ _ G Y", "G Y Y G", "Y G B B", "B Y B Y"));
}

// Red chips under a hamper at the bottom left: they neither join a path nor count as a move.
TEST_F(Chains, ChipsUnderAHamperAreOutOfReach) {
    // It is added to the slot (0, 0) alone, yet it covers the two by two cells that the grid at
    // the end of this test marks with #.
    const auto hamper = [](Level& level) {
        for (const auto& slot : level.slots)
            if (slot->coordinate == int2(0, 0))
                slot->AddContent(Design("Hamper"));
    };
    Build(
        {
            "G Y G Y", //
            "R R R R", //
            "R R B G", //
        },
        hamper);
    // The first two cells are open and the last two lie under the hamper, so the path ends at two
    // slots although all four chips are red.
    Draw({{3, 1}, {2, 1}, {1, 1}, {1, 0}});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mode->Turns(), 1);
    // Two chips went, and the hamper beside them broke.
    EXPECT_THAT(Grid(), ElementsAre("G Y _ _", "R R G Y", "R R B G"));

    // Matching neighbours under the hamper only: the board is stuck and is shuffled.
    NewSpace();
    // Outside the hamper, equal colours touch only at their corners, as the B at (2, 1) and (3, 0)
    // do, and that makes no move. Build has already let the board settle, so the shuffle is over
    // when the checks below run.
    Build(
        {
            "G Y G Y", //
            "R R B G", //
            "R R G B", //
        },
        hamper);
    EXPECT_FALSE(mode->IsLevelFailed());
    EXPECT_EQ(failures, 0);
    EXPECT_NE(Grid(), std::vector<std::string>({"G Y G Y", "# # B G", "# # G B"}));
}

TEST_F(Chains, APathFromAUniversalChipTakesItsColourAndLeavesItsBombOnTheFirstPlainChip) {
    // The gap in the third row is where the universal chip is put, beside three blue ones.
    Build(
        {
            "G Y G Y G", //
            "Y G Y G Y", //
            "_ B B B R", //
            "Y R Y R Y", //
        },
        [](Level& level) {
            for (const auto& slot : level.slots)
                if (slot->coordinate == int2(0, 1))
                    slot->AddContent(Design("Nut"));
        });
    Press({0, 1});
    EXPECT_EQ(mode->stackColor, ItemColorInfo::Universal);
    MoveTo({1, 1});
    EXPECT_EQ(mode->stackColor, ItemColorInfo::ByID(1));
    // The colour is worked out again as the path shortens. If blue were kept after the only blue
    // chip has left, the universal chip could no longer start a path of another colour.
    MoveTo({0, 1});
    EXPECT_EQ(mode->stackColor, ItemColorInfo::Universal) << "back on the universal chip alone";
    MoveTo({1, 1});
    MoveTo({2, 1});
    MoveTo({3, 1});
    // Once the path has taken blue, the universal chip at its start does not let a red one in, and
    // the path stays at four.
    MoveTo({4, 1});
    EXPECT_THAT(Path(), ElementsAre(int2(0, 1), int2(1, 1), int2(2, 1), int2(3, 1)));
    EXPECT_EQ(OverlayAt({1, 1}), AssetManager::GetAsset<Sprite>("AreaBombStrawberry"));
    Lift();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mode->Turns(), 1);
    // The universal chip is spent and the Y above it drops into (0, 1). The blue bomb stands at
    // (1, 1), on the path's second slot, because the first held no plain chip.
    EXPECT_EQ(Grid()[2], "Y b Y G R");
    const auto bomb = std::dynamic_pointer_cast<Bomb>(ChipAt({1, 1}));
    ASSERT_TRUE(bomb);
    EXPECT_EQ(bomb->ID(), "Preview");
    EXPECT_EQ(bomb->emitType, SlotContent::EmitType::Matching);
    // The bomb carries the date of the match that made it.
    EXPECT_EQ(bomb->birthDate, mode->matchDate);
}

TEST_F(Chains, TwoChipsOfARecipeSlideIntoOneMixForOneMove) {
    Build({
        "G Y G Y", //
        "Y G Y G", //
        "r b R Y", //
        "Y Y B R", //
    });
    // Both sides of the recipe name the same kind, so the colours of the two bombs play no part in
    // it. The list is replaced, and this is the only recipe that can join them.
    auto recipe = std::make_shared<ChipMixRecipe>();
    recipe->firstChip = "Bomb";
    recipe->secondChip = "Bomb";
    recipe->mix = "Smoothie";
    mode->mixes = {recipe};
    const auto chipA = ChipAt({0, 1});
    const auto chipB = ChipAt({1, 1});
    Press({0, 1});
    MoveTo({1, 1});
    // The pair of two colours joined by its recipe; a red chip matches only one of them.
    MoveTo({2, 1});
    // The red chip would suit the red bomb at the start but not the blue one at the end, so the
    // pair stays a pair.
    EXPECT_THAT(Path(), ElementsAre(int2(0, 1), int2(1, 1)));
    Lift();
    // Waits for the mix itself and not for the board to settle, so that the turn count can be read
    // while the move is still going on.
    std::shared_ptr<Smoothie> mix;
    ASSERT_TRUE(
        FrameUntil([&] { return (mix = field->GetContext()->Get<Smoothie>()) != nullptr; }, 60));
    EXPECT_EQ(mode->Turns(), 1) << "counted before the mix is made";
    EXPECT_THAT(mix->prepared, ElementsAre(chipB, chipA)) << "the second chip is the centre";
    EXPECT_EQ(mix->secondAt, mix->centerAt) << "the first chip slid onto the second";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mode->Turns(), 1);
    EXPECT_FALSE(chipA->IsAlive());
    EXPECT_FALSE(chipB->IsAlive());
    // Two cells are empty and nothing else is gone: the bombs were used up by the mix and did not
    // go off.
    EXPECT_THAT(Grid(), ElementsAre("_ _ G Y", "G Y Y G", "Y G R Y", "Y Y B R"));
}

TEST_F(Chains, ABoardWithoutMatchingNeighboursIsShuffledOrLost) {
    // Equal colours meet only at corners here, which does not count as neighbouring. Five reds and
    // four blues can be rearranged into a board with a move, so the level goes on.
    Build({
        "R B R", //
        "B R B", //
        "R B R", //
    });
    EXPECT_FALSE(mode->IsLevelFailed());
    EXPECT_TRUE(mode->IsThereAnyPotentialTurns());
    std::string colours;
    for (const std::string& row : Grid())
        colours += row;
    std::erase(colours, ' ');
    std::ranges::sort(colours);
    EXPECT_EQ(colours, "BBBBRRRRR") << "the shuffle moved the chips and made none";
    EXPECT_EQ(failures, 0);

    NewSpace();
    // Nine chips of nine colours: no order of them puts two alike side by side, so the shuffle is
    // given up once and the level is lost.
    Build({
        "R B G", //
        "Y P O", //
        "C W N", //
    });
    EXPECT_TRUE(mode->IsLevelFailed());
    EXPECT_EQ(failures, 1);
}

// A path that the finger has not let go of yet, when something else queues the turn's matching.
struct Interruption {
    std::string name;
    bool external;
};

// GoogleTest finds this by the type's namespace and prints the name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const Interruption& interruption, std::ostream* out) {
    *out << interruption.name;
}

class ChainInterruptions : public Chains, public testing::WithParamInterface<Interruption> {};

TEST_P(ChainInterruptions, DropAnUnreleasedPathWithoutAMove) {
    Build(redRow);
    Press({0, 1});
    MoveTo({1, 1});
    MoveTo({2, 1});
    const auto chip = ChipAt({0, 1});
    // In the external case the test waits until the lease is granted, and only then queues the
    // matching, so the task arrives while the external one holds the game. The lease is released
    // after that, or the board could not go on to settle. In the other case it is built from null.
    ExternalTaskLease lease(GetParam().external ? mode->NewExternalTask() : nullptr);
    if (GetParam().external)
        ASSERT_TRUE(FrameUntil([&] { return lease.IsGranted(); }, 10));
    // As a booster or a script node does, to have its hits matched.
    mode->NextTask<MatchingTask>();
    lease.Release();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mode->Turns(), 0);
    EXPECT_TRUE(Path().empty());
    EXPECT_FALSE(mode->stackFilling);
    EXPECT_TRUE(chip->IsAlive());
    EXPECT_EQ(Grid(), redRow);
    // The finger that drew it draws nothing more, and the next one plays.
    MoveTo({3, 1});
    Lift();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mode->Turns(), 0);
    // A new touch on two red chips counts as a move, which shows that the dropped path has left
    // nothing behind that blocks the next one.
    Draw({{0, 1}, {1, 1}});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mode->Turns(), 1);
}

INSTANTIATE_TEST_SUITE_P(Chains, ChainInterruptions,
                         testing::Values(Interruption{"Queued", false},
                                         Interruption{"External", true}),
                         [](const testing::TestParamInfo<Interruption>& info) {
                             // The name becomes part of the test's own name, so it has to be
                             // unique and made of letters and digits, without spaces.
                             return info.param.name;
                         });

TEST_F(Chains, BombRulesMeasureRowsAndColumnsInclusively) {
    // The board only provides slots to measure. The rules are asked directly, without a path or a
    // finger.
    Build(std::vector<std::string>(5, "? ? ? ? ?"));
    // Mind the order of the numbers: the vertical one comes before the horizontal one, so rule(4,
    // 1, 3) wants four slots that span at least three columns.
    const auto rule = [](int count, int vertical, int horizontal) {
        MatchChainGameplay::Combination combination;
        combination.count = count;
        combination.verticalCount = vertical;
        combination.horizontalCount = horizontal;
        return combination;
    };
    const auto slots = [this](std::vector<int2> cells) {
        std::vector<std::shared_ptr<Slot>> found;
        for (const int2 cell : cells)
            found.push_back(At(cell));
        return found;
    };
    const auto row = slots({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    const auto column = slots({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    const auto loop = slots({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    struct Case {
        const char* name;
        MatchChainGameplay::Combination rule;
        std::vector<std::shared_ptr<Slot>> slots;
        bool suits;
    };
    // Spans count both ends, so x from 0 to 4 measures 5 and the square measures 2 each way. With
    // equal spans the square suits the vertical rule and not the horizontal one. The last case
    // shows that an empty path earns nothing even when the rule asks for zero slots.
    const Case cases[] = {
        {"a row, horizontal", rule(4, 1, 3), row, true},
        {"a row, vertical", rule(4, 3, 1), row, false},
        {"a column, horizontal", rule(4, 1, 3), column, false},
        {"a column, vertical", rule(4, 3, 1), column, true},
        {"a square, vertical", rule(4, 2, 1), loop, true},
        {"a square, horizontal", rule(4, 1, 2), loop, false},
        {"too few", rule(6, 1, 1), row, false},
        {"nothing", rule(0, 1, 1), {}, false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(test.rule.IsSuitable(test.slots), test.suits) << test.name;
}

} // namespace
} // namespace KMatchThree
