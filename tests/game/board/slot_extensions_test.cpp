/*
 * Checks two extensions that change how slots are joined: gravitation sets the sides to which a
 * slot lets its content fall, and walls cut the links between neighbours. BuildWith makes a field
 * from rows of characters and lets a lambda design the extension's variable first. The tests then
 * read the links and falling targets of the slots and the bodies that the extension shows. Many of
 * them bake the slots again by hand, because the result must hold over repeated bakes and bodies
 * must be kept or reused.
 */
#include "board_fixture.h"
#include "framework/bodies/asset_manager.h"
#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/gravitation.h"
#include "game/board/walls.h"

namespace KMatchThree::BoardTesting {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SlotExtensions : public BoardFixture {
protected:
    // The board of the rows with one extension of the catalogue, designed by `design`.
    template <class Variable>
    void BuildWith(const std::vector<std::string>& rows, std::string_view id,
                   const std::function<void(Variable&)>& design) {
        // The variable is designed before Build, so the extension is complete when the field is
        // made from the level.
        auto level = LevelOf(rows);
        auto info = std::make_shared<ContentInfo>(LevelContent::GetItem<LevelContent>(id));
        // The result of GetVariable is used unchecked, so `id` must name an item whose entry has a
        // variable of this type.
        design(*info->GetVariable<Variable>());
        level->extensions.push_back(info);
        Build(level);
    }

    // Lists the sides in the order of the map, including those that lead to no slot.
    std::vector<Side> FallingSides(int x, int y) const {
        std::vector<Side> sides;
        for (const auto& [side, target] : At(x, y)->falling)
            sides.push_back(side);
        return sides;
    }

    // A side that the slot does not fall to makes at() throw. Null means that the side is set but
    // no slot is there.
    std::shared_ptr<Slot> Target(int x, int y, Side side) const {
        return At(x, y)->falling.at(side).lock();
    }
};

TEST_F(SlotExtensions, GravitationTurnsTheFallOfTheSlotsItLists) {
    BuildWith<EachSlotGravitationVariable>(
        {".", ".", ".", "."}, "gravity", [](EachSlotGravitationVariable& variable) {
            // The last row is y = 0, so this column falls upwards from (0, 0) by way of (0, 1) to
            // (0, 2).
            variable.directions[{0, 0}] = Side::Top;
            variable.directions[{0, 1}] = Side::Top;
            variable.directions[{0, 2}] = Side::Top | Side::Bottom | Side::Right;
            // Only slanted sides, and a slot that it does not list at all.
            variable.directions[{0, 3}] = Side::TopLeft | Side::BottomRight;
        });
    EXPECT_EQ(Target(0, 0, Side::Top), At(0, 1));
    EXPECT_EQ(Target(0, 1, Side::Top), At(0, 2));
    // The order is that of the map's keys, not the one in which the sides were joined above.
    EXPECT_THAT(FallingSides(0, 2), ElementsAre(Side::Right, Side::Top, Side::Bottom));
    EXPECT_EQ(Target(0, 2, Side::Top), At(0, 3));
    // The board is one cell wide, so Right stays among the sides with an empty target.
    EXPECT_EQ(Target(0, 2, Side::Right), nullptr);
    // Slanted sides are dropped, and a slot that was given nothing else lets nothing fall.
    EXPECT_THAT(FallingSides(0, 3), IsEmpty());

    // Later bakes keep the sides and find the targets again.
    field->GetSlots()->Bake();
    EXPECT_EQ(Target(0, 1, Side::Top), At(0, 2));
    EXPECT_EQ(Target(0, 0, Side::Top), At(0, 1));

    BuildWith<EachSlotGravitationVariable>({".", "."}, "gravity",
                                           [](EachSlotGravitationVariable&) {});
    // With an extension that lists no slot even the usual fall is gone: (0, 1) has a slot below it
    // and still no side.
    EXPECT_THAT(FallingSides(0, 1), IsEmpty());
}

TEST_F(SlotExtensions, GravitationShowsAnArrowInEverySlotThatLetsFruitGoAnotherWayThanDown) {
    BuildWith<EachSlotGravitationVariable>({"..", ".."}, "gravity",
                                           [](EachSlotGravitationVariable& variable) {
                                               // Only (0, 0) and (1, 1) turn away from Bottom, so
                                               // two of the four listed slots get an arrow.
                                               variable.directions[{0, 0}] = Side::Right;
                                               variable.directions[{1, 0}] = Side::Bottom;
                                               variable.directions[{0, 1}] = Side::Bottom;
                                               variable.directions[{1, 1}] = Side::Left;
                                           });
    const auto gravitation = field->GetContext()->Get<Gravitation>();
    const auto arrows = [&] {
        std::vector<std::pair<Vector3, Vector3>> found;
        for (const auto& body : gravitation->Bodies()) {
            const SceneObject& object = body->Object();
            // Where the arrow stands, and which way its tip, drawn pointing down, points.
            const Vector3 tip = object.LocalRotation() * Vector3(0, -1, 0);
            // Rounding takes away the small errors of the rotation, so a quarter turn compares
            // equal to (1, 0, 0).
            found.emplace_back(object.LocalPosition(),
                               Vector3(std::round(tip.x), std::round(tip.y), 0));
        }
        return found;
    };
    // Cells are .7 wide and an arrow stands in the middle of its cell: .35 for index 0 and .7 +
    // .35 = 1.05 for index 1.
    EXPECT_THAT(arrows(), ElementsAre(std::pair(Vector3(.35f, .35f, 0), Vector3(1, 0, 0)),
                                      std::pair(Vector3(1.05f, 1.05f, 0), Vector3(-1, 0, 0))));
    // A bake of gravity keeps the arrows; one that hides a slot takes its arrow away.
    const SceneObject* const first = &gravitation->Bodies()[0]->Object();
    field->GetSlots()->Bake();
    ASSERT_EQ(gravitation->Bodies().size(), 2);
    EXPECT_EQ(&gravitation->Bodies()[0]->Object(), first);
    // Only the map changes here. The arrow goes when the next bake looks at the slots that are
    // left.
    field->GetSlots()->all.erase(int2(0, 0));
    field->GetSlots()->Bake();
    EXPECT_THAT(arrows(), ElementsAre(std::pair(Vector3(1.05f, 1.05f, 0), Vector3(-1, 0, 0))));
}

TEST_F(SlotExtensions, WallsCutTheLinksAcrossThemAndAroundTheirCorners) {
    BuildWith<WallsVariable>({"....", "....", "....", "...."}, "walls",
                             [](WallsVariable& variable) {
                                 // Left of (2, 1), and under (1, 2).
                                 variable.orientations[{2, 1}] = OrientationLine::Horizontal;
                                 // The orientation names the direction of the link that is cut,
                                 // not that of the wall. Horizontal cuts (1, 1) from (2, 1) with
                                 // an upright wall, and Vertical cuts (1, 1) from (1, 2) with a
                                 // lying one.
                                 variable.orientations[{1, 2}] = OrientationLine::Vertical;
                             });
    // The second round looks at the slots after another bake, which must neither bring back a cut
    // link nor cut a further one.
    for (int bake = 0; bake < 2; ++bake) {
        SCOPED_TRACE(bake);
        EXPECT_EQ((*At(1, 1))[Side::Right], nullptr);
        EXPECT_EQ((*At(2, 1))[Side::Left], nullptr);
        EXPECT_EQ((*At(1, 1))[Side::Top], nullptr);
        EXPECT_EQ((*At(1, 2))[Side::Bottom], nullptr);
        EXPECT_EQ((*At(1, 1))[Side::Bottom], At(1, 0));
        EXPECT_EQ((*At(1, 1))[Side::Left], At(0, 1));
        // Around the walled corners; (1, 1) and (2, 2) touch only through both walls.
        EXPECT_EQ((*At(1, 1))[Side::TopRight], nullptr);
        EXPECT_EQ((*At(2, 2))[Side::BottomLeft], nullptr);
        // The upright wall ends at the corner between (1, 1) and (2, 0), and that is enough to cut
        // this diagonal.
        EXPECT_EQ((*At(1, 1))[Side::BottomRight], nullptr);
        EXPECT_EQ((*At(2, 1))[Side::TopLeft], nullptr);
        // No wall touches the corner between these two cells, so their diagonal stays.
        EXPECT_EQ((*At(0, 0))[Side::TopRight], At(1, 1));
        // Nothing falls through the lying wall.
        EXPECT_EQ(Target(1, 2, Side::Bottom), nullptr);
        // The wall lies under column 1 only, so the next column falls as usual.
        EXPECT_EQ(Target(2, 2, Side::Bottom), At(2, 1));
        field->GetSlots()->Bake();
    }
    // Both walls, and one corner where they meet; a wall's ends get none.
    ASSERT_EQ(field->GetContext()->Get<Walls>()->Bodies().size(), 3);
    const auto& bodies = field->GetContext()->Get<Walls>()->Bodies();
    // Walls stand on the borders of cells, at multiples of .7. The border left of column 2 is at 2
    // * .7 = 1.4, and the middle of row 1 is at 1.05. The corner comes last, where the two borders
    // cross.
    EXPECT_EQ(bodies[0]->Object().LocalPosition(), Vector3(1.4f, 1.05f, 0));
    EXPECT_EQ(bodies[1]->Object().LocalPosition(), Vector3(1.05f, 1.4f, 0));
    EXPECT_EQ(bodies[2]->Object().LocalPosition(), Vector3(1.4f, 1.4f, 0));
}

TEST_F(SlotExtensions, WallsRedrawFromThePoolAndLeaveABodyThatServesAnotherOwner) {
    BuildWith<WallsVariable>({"..", ".."}, "walls", [](WallsVariable& variable) {
        // One straight wall of two cells, which has no corner.
        variable.orientations[{1, 0}] = OrientationLine::Horizontal;
        // Both cells are cut on their left side, so two upright pieces stand one above the other.
        variable.orientations[{1, 1}] = OrientationLine::Horizontal;
    });
    const auto walls = field->GetContext()->Get<Walls>();
    ASSERT_EQ(walls->Bodies().size(), 2);
    // Addresses can be compared across a redraw because a killed body goes to the pool and its
    // object lives on there.
    const SceneObject* const first = &walls->Bodies()[0]->Object();
    const SceneObject* const second = &walls->Bodies()[1]->Object();
    field->GetSlots()->Bake();
    ASSERT_EQ(walls->Bodies().size(), 2);
    EXPECT_EQ(&walls->Bodies()[0]->Object(), first) << "from the pool";
    EXPECT_EQ(&walls->Bodies()[1]->Object(), second);

    // Killed by someone else, the first wall's body goes to the pool and on to a new owner.
    walls->Bodies()[0]->Kill();
    // The handle kept by the walls reads as empty after the kill, although the object still
    // exists.
    EXPECT_FALSE(walls->Bodies()[0]);
    const Handle<SlotContentBody> other =
        AssetManager::Emit<SlotContentBody>("Wall", field->GetContext());
    // The freed object serves the next request for the same body. The rest of the test depends on
    // that, hence the assertion.
    ASSERT_EQ(&other->Object(), first);
    field->GetSlots()->Bake();
    EXPECT_FALSE(other->IsPooled()) << "the redraw killed a body that is no longer its own";
    ASSERT_EQ(walls->Bodies().size(), 2);
    // The first object is in use elsewhere, so this wall must be drawn with another.
    EXPECT_NE(&walls->Bodies()[0]->Object(), first);
}

TEST_F(SlotExtensions, WallsWithoutBodiesStillBlock) {
    // This catalogue names a body for horizontal walls only. The links must be cut whether or not
    // there is something to show.
    SetCatalogue("{type: Test.Gem, ID: gem}, {type: Test.Play, ID: play}, "
                 "{type: KMatchThree.Core.Walls, ID: walls, horizontalWallBody: Wall}");
    BuildWith<WallsVariable>({"..", ".."}, "walls", [](WallsVariable& variable) {
        // Orientations are flags, so one cell can carry both walls, on its left and on its lower
        // side.
        variable.orientations[{1, 0}] = OrientationLine::Horizontal | OrientationLine::Vertical;
    });
    EXPECT_EQ((*At(0, 0))[Side::Right], nullptr);
    // The lying wall is below (1, 0), not above it, so the link between the two cells of this
    // column stays.
    EXPECT_EQ((*At(1, 1))[Side::Bottom], At(1, 0));
    // The lying wall under (1, 0) stands at the board's edge.
    EXPECT_EQ(field->GetContext()->Get<Walls>()->Bodies().size(), 1);
}

} // namespace
} // namespace KMatchThree::BoardTesting
