#include "match_three_fixture.h"

namespace KMatchThree::SwapTesting {
namespace {

using testing::ElementsAre;

// No match is ready, and the only moves are those of (0, 1).
const std::vector<std::string> quiet = {
    "30041", "24121", "21300", "42213", "10214",
};

class SwapTouch : public SwapBoard {
protected:
    int2 DestinationOf(int x, int y) { return SwapBoard::DestinationOf(ChipAt(x, y)); }
};

TEST_F(SwapTouch, SwipesTowardsTheSideWithinFortyFiveDegreesOnceTheFingerLeavesHalfACell) {
    struct Case {
        Vector2 offset;
        int2 destination;
    };
    // Offsets in board units from the centre of (2, 2); the board is scaled, so world units would
    // cross half a cell sooner.
    const Case cases[] = {
        {{.36f, 0}, {3, 2}},
        {{.34f, 0}, int2::Null},
        {{0, .5f}, {2, 3}},
        {{-.5f, .1f}, {1, 2}},
        {{.1f, -.5f}, {2, 1}},
        // Diagonals go to the earlier side of right, top, left and bottom.
        {{.3f, .3f}, {3, 2}},
        {{-.3f, .3f}, {2, 3}},
        {{-.3f, -.3f}, {1, 2}},
        {{.3f, -.3f}, {3, 2}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.offset.x << ", " << test.offset.y);
        Build(quiet);
        Start();
        // The swipe begins a little off the centre, but is measured from it.
        Press(WorldOf(2, 2, {.05f, -.05f}));
        Drag(WorldOf(2, 2, test.offset));
        EXPECT_EQ(mode->swapping, !test.destination.IsNull());
        EXPECT_EQ(DestinationOf(2, 2), test.destination);
        EXPECT_EQ(mode->Turns(), 0) << "nothing matches";
        EXPECT_EQ(Rows(), quiet) << "a failed swap is undone";
        // Lifted on its slot, a finger that stayed within half a cell has tapped.
        const auto tapped = ChipAt(2, 2);
        Lift();
        EXPECT_EQ(mode->SelectedChip(), test.destination.IsNull() ? tapped : nullptr);
    }
}

TEST_F(SwapTouch, AChipLooksPressedFromTheTouchUntilTheFingerSwipesOrLifts) {
    plainChip = "lit";
    Build(quiet);
    Start();
    const auto chip = ChipAt(2, 2);
    const auto scale = [&chip] { return chip->Body().ToHandle()->Object().LocalScale(); };
    const Vector3 rest = scale();
    for (const Vector2& lastPoint :
         {WorldOf(2, 2), WorldOf(1, 2, {.3f, 0}), WorldOf(2, 2, {.5f, 0})}) {
        SCOPED_TRACE(testing::Message() << lastPoint.x << ", " << lastPoint.y);
        Press(WorldOf(2, 2));
        EXPECT_LT(scale().y, rest.y) << "squashed at once";
        Drag(lastPoint);
        Lift();
        EXPECT_EQ(scale(), rest);
        Frame();
        mode->GetSlots()->ClearSelection();
    }
}

TEST_F(SwapTouch, IgnoresATouchThatBeginsOffTheBoardAndASwipeOverItsEdge) {
    Build(quiet);
    Start();
    Press(WorldOf(-1, 2, {-.1f, 0}));
    Drag(WorldOf(0, 2));
    Lift();
    EXPECT_FALSE(mode->swapping);
    EXPECT_TRUE(mode->GetSlots()->selection.empty()) << "a touch from outside is no tap";

    Press(WorldOf(4, 2));
    Drag(WorldOf(4, 2, {.5f, 0}));
    EXPECT_FALSE(mode->swapping);
    Drag(WorldOf(4, 2));
    Lift();
    EXPECT_TRUE(mode->GetSlots()->selection.empty()) << "the swipe ended the touch";
}

TEST_F(SwapTouch, TapsSelectSwapWithANeighbourMoveTheSelectionAndUnselectATwiceTappedChip) {
    Build(quiet);
    Start();
    const auto first = ChipAt<Candy>(1, 1);
    Tap(1, 1);
    Frame();
    EXPECT_EQ(mode->SelectedChip(), first);
    EXPECT_EQ(first->selects, 1);

    // Two cells away: the selection moves.
    Tap(3, 1);
    Frame();
    EXPECT_EQ(mode->SelectedChip(), ChipAt(3, 1));
    EXPECT_EQ(first->unselects, 1);

    // The same chip again: unselected, and no move is counted.
    Tap(3, 1);
    Frame();
    EXPECT_EQ(mode->SelectedChip(), nullptr);
    EXPECT_EQ(mode->Turns(), 0);

    // A chip and then its neighbour: swapped, and swapped back as nothing matches.
    const auto second = ChipAt<Candy>(2, 2);
    Tap(2, 2);
    Frame();
    Tap(2, 3);
    EXPECT_TRUE(mode->swapping);
    EXPECT_EQ(DestinationOf(2, 2), int2(2, 3));
    EXPECT_EQ(second->selects, second->unselects);
    EXPECT_TRUE(mode->GetSlots()->selection.empty());
    EXPECT_EQ(Rows(), quiet);
}

TEST_F(SwapTouch, LetsGoOfASelectedChipThatIsSwipedAndOfASelectionWhenTheNextWaitBegins) {
    Build({
        "01204",
        "34014",
        "01122",
        "42034",
    });
    Start();
    // The selected chip is swiped away into a match, and its selection ends with it.
    const auto swiped = ChipAt<Candy>(3, 2);
    Tap(3, 2);
    Frame();
    ASSERT_EQ(swiped->selects, 1);
    Press(WorldOf(3, 2));
    Drag(WorldOf(3, 2, {0, -.5f}));
    EXPECT_TRUE(mode->GetSlots()->selection.empty());
    EXPECT_EQ(swiped->unselects, 1) << "at once, not when the next wait begins";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mode->Turns(), 1);

    // A selection lasts for one wait only.
    const auto kept = ChipAt<Candy>(0, 3);
    Tap(0, 3);
    Frame();
    ASSERT_EQ(mode->SelectedChip(), kept);
    mode->OnNextTurn();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mode->SelectedChip(), nullptr);
    EXPECT_EQ(kept->unselects, 1);
}

} // namespace
} // namespace KMatchThree::SwapTesting
