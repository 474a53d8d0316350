/*
 * Checks how Clickables picks the item nearest to a point, measured in a board's own units if one
 * is set, and how a click reaches it. It holds its items weakly, so the tests keep each one they
 * still need.
 */
#include "framework/controls/clickables.h"
#include "tests/support/engine_test.h"

namespace Kovalt {
namespace {

struct Cell : ICastable {
    explicit Cell(Vector2 place) : place(place) {}

    Vector2 ClickPosition() const override { return place; }
    bool IsAvaliableForClick(int mode) const override { return mode != closedIn; }

    Vector2 place;
    int closedIn = -1;
};

class ClickablesTest : public EngineTest {
protected:
    std::shared_ptr<Cell> AddCell(Vector2 place) {
        const auto cell = std::make_shared<Cell>(place);
        clickables.Set(cell);
        return cell;
    }

    Clickables clickables;
};

TEST_F(ClickablesTest, CastsTheNearestAvailableItemWithinTheThreshold) {
    auto left = AddCell({-0.5f, 0});
    const auto right = AddCell({0.5f, 0});
    clickables.Set(left);
    // Both cells are 0.5 away: the threshold itself still counts, and left wins the tie.
    EXPECT_EQ(clickables.Cast<Cell>({0, 0}, 0.5f), left);
    EXPECT_EQ(clickables.Cast<Cell>({0.1f, 0}, 1), right);
    // 0.4 off on both axes makes about 0.57, which is beyond 0.5.
    EXPECT_EQ(clickables.Cast<Cell>({0.9f, 0.4f}, 0.5f), nullptr);
    EXPECT_EQ(clickables.Cast<Cell>({0.5f, 0}, -1), nullptr);
    EXPECT_EQ(clickables.Cast<IClickable>({0.5f, 0}, 1), nullptr);

    right->closedIn = clickables.controlMode = 2;
    EXPECT_EQ(clickables.Cast<Cell>({0.1f, 0}, 1), left);
    left = nullptr;
    EXPECT_EQ(clickables.Cast<Cell>({0.1f, 0}, 1), nullptr);
    EXPECT_TRUE(clickables.Remove(*right));
    EXPECT_EQ(clickables.Count(), 0u);
}

TEST_F(ClickablesTest, MeasuresInItsCoordinateSystem) {
    SceneObject& board = SceneObject::Create("Board");
    board.SetLocalPosition({10, 0, 0});
    board.SetLocalScale(Vector3(4));
    clickables.SetCoordinateSystem(board);
    const auto cell = AddCell({1, 1});
    // The cell lies at (14, 4) in the world. One world unit is 0.25 on the board, within 0.3.
    EXPECT_EQ(clickables.Cast<Cell>({15, 4}, 0.3f), cell);
}

TEST_F(ClickablesTest, AClickGoesToAClickableThatHasItWithinItsRadius) {
    const auto nearerButNotClickable = AddCell({0.9f, 0});
    const auto button = std::make_shared<TransformClickable>(SceneObject::Create("Button"));
    std::vector<int> modes;
    button->onClick = [&](int mode) { modes.push_back(mode); };
    clickables.Set(button);
    clickables.controlMode = 7;

    // Of the three clicks only the first counts: 1.1 is beyond the radius, and by the last the
    // button's object is gone.
    clickables.Click({0.9f, 0});
    clickables.Click({1.1f, 0});
    button->transform->Destroy();
    RunFrames();
    clickables.Click({0, 0});
    EXPECT_EQ(modes, std::vector{7});
}

} // namespace
} // namespace Kovalt
