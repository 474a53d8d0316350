/*
 * Checks live slots and their contents on a built field: hits and the destruction they start,
 * falling targets, adding and moving contents, colours, big shapes, neighbours and the selection.
 * Boards are written as rows of characters whose last row is y = 0. A hit returns its points at
 * once but the content dies some steps later, so such tests open the pool, hit, and then step the
 * field's coroutines. Events of the field serve to count and order what happens in between.
 */
#include "board_fixture.h"
#include "engine/drawing/sprite_renderer.h"
#include "framework/routines/coroutine_core.h"
#include "game/board/item_color_palette.h"
#include "game/board/level_color_settings.h"
#include "game/board/level_events.h"
#include "game/board/slot_layers.h"
#include "game/gameplay/matching_pool.h"
#include "game/presentation/slots_body.h"

namespace KMatchThree::BoardTesting {
namespace {

using testing::ElementsAre;

class Slots_ : public BoardFixture {};

// Puts a clone of the catalogue item into the slot, as the board's fill does.
template <class T>
std::shared_ptr<T> Put(Field& field, Slot& slot, std::string_view id) {
    // The catalogue's item is shared and stays untouched. The clone joins the field first and the
    // slot second.
    const auto copy = Clone(LevelContent::GetItem<T>(id));
    field.AddContent(copy);
    slot.AddContent(copy);
    return copy;
}

TEST_F(Slots_, PassAHitToTheBlockAloneElseToTheModifiersThenTheChip) {
    Build({".cR "});
    // The rock at x = 2 gets a crust beneath it, whose three layers must still be there at the
    // end.
    Put<Crust>(*field, *At(2, 0), "crust")->SetLayer(3);
    auto crust = At(1, 0)->GetAllContent<Moss>()->front();
    std::dynamic_pointer_cast<Crust>(crust)->SetLayer(3);
    Pool()->Open();
    field->SetSimulation(std::make_shared<FastForwardSimulation>());

    std::vector<std::string> order;
    // The event tells of destructions that start, so a crust that merely loses a layer does not
    // appear in the list.
    const auto onStart = field->Events()->onStartDestroying.Subscribe(
        [&order](SlotContent& content, HitContext*) { order.push_back(content.ID()); });
    struct Case {
        int x;
        int points;
    };
    // A gem alone; a crust of three layers over a gem; a rock over a crust; no slot content.
    for (const auto& [x, points] : {Case{0, 10}, Case{1, 5 + 10}, Case{2, 30}}) {
        SCOPED_TRACE(x);
        // The slot adds up what its contents return: at x = 1 a layer of the crust gives 5 and the
        // gem under it 10. The rock takes the hit alone and gives its 30.
        EXPECT_EQ(At(x, 0)->Hit(HitOf({{x, 0}}, HitReason::Player)), points);
    }
    Step(40);
    // The crust at x = 1 went from three layers to two and was not destroyed, which leaves the two
    // gems and the rock.
    EXPECT_THAT(order, ElementsAre("gem", "gem", "rock"));
    // The crust under the rock was never hit.
    EXPECT_EQ(std::dynamic_pointer_cast<Crust>(At(2, 0)->GetAllContent<Moss>()->front())->Layer(),
              3);
    EXPECT_EQ(std::dynamic_pointer_cast<Crust>(crust)->Layer(), 2);
    EXPECT_EQ(At(0, 0)->GetCurrentContent(), nullptr);
    // Once the gem is gone, the empty slot still takes a hit and returns 0.
    EXPECT_EQ(At(0, 0)->Hit(HitOf({{0, 0}}, HitReason::Player)), 0);
}

TEST_F(Slots_, FindWhereAChipFallsPastHolesAndGapsAsTheGameplaySays) {
    struct Case {
        std::vector<std::string> column;
        BlockingType gap;
        int target;
    };
    // A column is written from the top, so its first entry is y = 3, where the fall starts. In the
    // first case the chip passes the H at y = 2 and the missing slot at y = 1 and lands at y = 0.
    // With the gap as an obstacle the same column has no target. An H is a slot of its own, so the
    // setting for gaps does not matter to it.
    const Case cases[] = {
        {{".", "H", " ", "."}, BlockingType::Hole, 0},
        {{".", "H", " ", "."}, BlockingType::Obstacle, -1},
        {{".", "R", ".", "."}, BlockingType::Hole, -1},
        {{".", "H", "H", "."}, BlockingType::Obstacle, 0},
        // Without a neighbour below there is no target, whatever lies further down.
        {{".", " ", ".", "."}, BlockingType::Hole, -1},
        {{".", ".", ".", "."}, BlockingType::Obstacle, 2},
    };
    for (const auto& [column, gap, target] : cases) {
        SCOPED_TRACE(column[1] + column[2] + (gap == BlockingType::Hole ? " hole" : " obstacle"));
        Build(column);
        // The setting takes effect with the bake that follows, which finds the falling targets
        // anew.
        field->Gameplay()->nullSlotBlockingType = gap;
        field->GetSlots()->Bake();
        const auto falling = At(0, 3)->falling.at(Side::Bottom).lock();
        // A target of -1 stands for none.
        EXPECT_EQ(falling, target < 0 ? nullptr : At(0, target));
        field->Kill();
    }
}

TEST_F(Slots_, ReleaseTheContentOfAUniqueKindForTheNewOneAndStackTheOthers) {
    Build({"."});
    const auto slot = At(0, 0);
    const auto first = ContentAt<Gem>(0, 0);
    int added = 0;
    const auto onAdd = slot->onAddContent.Subscribe([&added](SlotContent&) { ++added; });

    const auto second = Put<Gem>(*field, *slot, "gem");
    EXPECT_EQ(added, 1);
    EXPECT_EQ(slot->GetCurrentContent(), second);
    // The old gem is released, not destroyed: it lives on without a slot.
    EXPECT_TRUE(first->IsAlive());
    EXPECT_FALSE(first->GetSlotModule()->HasSlot());
    EXPECT_EQ(second->GetSlotModule()->Slot(), slot);

    // Blocks are unique too; modifiers lie side by side.
    const auto rock = Put<Rock>(*field, *slot, "rock");
    const auto other = Put<Rock>(*field, *slot, "rock");
    Put<Crust>(*field, *slot, "crust");
    Put<Crust>(*field, *slot, "crust");
    EXPECT_FALSE(rock->GetSlotModule()->HasSlot());
    EXPECT_EQ(slot->GetCurrentContent(), other);
    EXPECT_EQ(slot->GetAllContent<Moss>()->size(), 2);
    // The rocks cover the gem but do not push it out, since blocks and chips are different kinds.
    // The gem is merely no longer the current content.
    EXPECT_EQ(slot->GetContent<Gem>(), second);
    // GetAllContent gives null for the gem even though the slot holds one, while it gives a list
    // for the crusts.
    EXPECT_FALSE(slot->GetAllContent<Gem>());

    // Moving a chip takes it out of its old slot.
    Build({".."});
    const auto moved = ContentAt<Gem>(0, 0);
    // AddContent empties the old slot itself, so the caller need not take the chip out first.
    At(1, 0)->AddContent(moved);
    EXPECT_EQ(At(0, 0)->GetCurrentContent(), nullptr);
    EXPECT_FALSE(moved->GetSlotModule()->Has(*At(0, 0)));
    EXPECT_EQ(moved->GetSlotModule()->Position(), At(1, 0)->Position());
}

TEST_F(Slots_, HoldATicketOfThePoolForTheWholeDestruction) {
    Build({".."});
    const auto pool = Pool();
    pool->Open();
    field->SetSimulation(std::make_shared<FastForwardSimulation>());
    const auto gem = ContentAt<Gem>(0, 0);
    int started = 0;
    int destroyed = 0;
    // A start with a hit adds 1 and one without adds 100, so the value 1 below proves both a
    // single start and that the hit was handed on.
    const auto onStart = field->Events()->onStartDestroying.Subscribe(
        [&started](SlotContent&, HitContext* hit) { started += hit ? 1 : 100; });
    const auto onDestroyed = field->Events()->onSlotContentDestroyed.Subscribe(
        [&destroyed](SlotContent&) { ++destroyed; });

    // The first hit returns its points and marks the gem as destroying. The second finds that mark
    // and earns nothing, so a content is not paid for twice.
    EXPECT_EQ(gem->Hit(HitOf({{0, 0}}, HitReason::Matching)), 10);
    EXPECT_EQ(gem->Hit(HitOf({{0, 0}}, HitReason::Matching)), 0);
    EXPECT_TRUE(gem->IsDestroying());
    // The ticket is taken by the hit itself, before any step has run.
    EXPECT_FALSE(pool->IsEmpty());
    // Without waits the delay still takes a step, and so does the step before the destroying.
    Step();
    EXPECT_EQ(started, 0);
    // The start is announced on this second step and the gem dies on the third. Until then the
    // pool must not look empty.
    Step();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(gem->IsAlive());
    EXPECT_FALSE(pool->IsEmpty());
    Step();
    EXPECT_FALSE(gem->IsAlive());
    EXPECT_EQ(gem->destroyings, 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(pool->IsEmpty());
    // Empty and dirty are separate questions: with the ticket back the pool is empty, yet still
    // dirty.
    EXPECT_TRUE(pool->IsDirty());
    EXPECT_EQ(At(0, 0)->GetCurrentContent(), nullptr);

    // A destruction that is stopped midway gives its ticket back.
    field->SetSimulation(std::make_shared<GeneralPuzzleSimulation>());
    ContentAt<Gem>(1, 0)->Hit(HitOf({{1, 0}}, HitReason::Matching));
    // Under this simulation the destruction is still running after three steps, the number that
    // finished it before.
    Step(3);
    EXPECT_FALSE(pool->IsEmpty());
    // Clearing the coroutines drops the destruction unfinished. The ticket has to come back with
    // it, or the pool would stay occupied by a gem that nobody is destroying.
    field->coroutine.Clear();
    EXPECT_TRUE(pool->IsEmpty());
}

TEST_F(Slots_, EarnNothingForAHitOutsideTheMatchingPhaseAndStayHittable) {
    Build({"."});
    const auto gem = ContentAt<Gem>(0, 0);
    // The pool was not opened, so the hit earns nothing and logs one error. The gem must not be
    // marked as destroying, or the hit after Open would earn nothing either.
    EXPECT_EQ(gem->Hit(HitOf({{0, 0}}, HitReason::Matching)), 0);
    EXPECT_FALSE(gem->IsDestroying());
    EXPECT_FALSE(gem->IsDestroyed());
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("The pool is not open")));
    Pool()->Open();
    EXPECT_EQ(gem->Hit(HitOf({{0, 0}}, HitReason::Matching)), 10);
}

TEST_F(Slots_, RefuseHitsOnContentBornInThisMatchPassExceptThePlayers) {
    Build({"."});
    Pool()->Open();
    const auto gem = ContentAt<Gem>(0, 0);
    // Equal dates mean that the gem was born in the current pass. Then a bomb's hit and a null hit
    // are refused, and only the player's gets through.
    field->Gameplay()->matchDate = 4;
    gem->birthDate = 4;
    EXPECT_EQ(gem->Hit(HitOf({{0, 0}}, HitReason::BombExplosion)), 0);
    EXPECT_EQ(gem->Hit(nullptr), 0);
    // A refused hit leaves no mark, which the last hit needs in order to earn its 10.
    EXPECT_FALSE(gem->IsDestroying());
    EXPECT_EQ(gem->Hit(HitOf({{0, 0}}, HitReason::Player)), 10);
}

TEST_F(Slots_, LetALayeredContentSurviveAHitForEachLayerButTheLast) {
    Build({"c"});
    Pool()->Open();
    const auto crust = std::dynamic_pointer_cast<Crust>(At(0, 0)->GetAllContent<Moss>()->front());
    crust->SetLayer(3);
    std::vector<int> points(3);
    for (int& earned : points)
        earned = crust->Hit(HitOf({{0, 0}}, HitReason::Matching));
    // Each of the first two hits takes a layer for 5 points, and the third destroys the crust for
    // 50.
    EXPECT_THAT(points, ElementsAre(5, 5, 50));
    // The layers go from 3 to 2 to 1. The last hit is a destruction and reports no change to 0.
    EXPECT_THAT(crust->changes, ElementsAre(2, 1));
    EXPECT_TRUE(crust->IsDestroying());
}

TEST_F(Slots_, HitABlockOnceForAMatchBesideIt) {
    Build({".R.", "..."});
    Pool()->Open();
    const auto rock = ContentAt<Rock>(1, 1);
    // A player's hit beside it, and a match that takes in the block's own cell, do not count.
    HitOf({{0, 1}}, HitReason::Player);
    // The results of HitOf are dropped, since making a hit is enough to reach the blocks beside
    // it.
    HitOf({{1, 1}}, HitReason::Matching);
    EXPECT_EQ(rock->asked, 0);
    // Three chips of a match, two of them touching the block.
    HitOf({{0, 1}, {0, 0}, {2, 1}}, HitReason::Matching);
    // Both (0, 1) and (2, 1) touch the rock at (1, 1), but the match asks it once and not once per
    // chip.
    EXPECT_EQ(rock->asked, 1);
    EXPECT_TRUE(rock->IsDestroying());
}

TEST_F(Slots_, DrawTheColoursOfTheirChipsFromTheirOwnStreams) {
    std::vector<std::vector<int>> runs;
    for (int run = 0; run < 2; ++run) {
        // The field is created by hand here, so that the colour settings are in its context before
        // BuildStage puts in the berries that draw their colours.
        field = Field::Create(LevelOf({"bbbbbb"}), space);
        auto settings = std::make_shared<FixedSizeColorSettings>();
        // Count and palette are filled in ahead of Initialize. Three colours allow the IDs 0 to 2,
        // which the loop below checks.
        settings->count = 3;
        settings->colorPalette = LevelContent::GetItem<ItemColorPalette>("five");
        settings->Initialize();
        field->GetContext()->SetArgument<LevelColorSettings>(settings);
        space->AddItem(field);
        CoroutineCore core;
        std::ignore =
            core.Run(field->BuildStage(), CoroutineOptions::Complete | CoroutineOptions::Immediate);
        std::vector<int> colours;
        for (int x = 0; x < 6; ++x) {
            const ItemColorInfo colour = ContentAt<Berry>(x, 0)->ColorInfo();
            EXPECT_EQ(colour.type, ItemColor::Known);
            EXPECT_GE(colour.ID, 0);
            EXPECT_LT(colour.ID, 3);
            colours.push_back(colour.ID);
        }
        runs.push_back(colours);
    }
    // Two fields built one after the other must draw the same six colours, so nothing left over
    // from the first run may influence the second.
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(Slots_, TintAContentWithoutAColourOfThePaletteAndPaintAColouredOneFromIt) {
    Build({"."});
    const Color tint{.5f, .25f, 1, 1};
    // Reads the colour from the sprite itself, so the content needs a body that has a
    // SpriteRenderer.
    const auto painted = [](const SlotContent& content) {
        return content.Body()->Object().GetComponent<SpriteRenderer>()->color;
    };
    struct Case {
        std::string id;
        ItemColorInfo colour;
        Color expected;
    };
    // A known colour waits for the palette; a universal one has no colour of it.
    const Case cases[] = {{"gem", ItemColorInfo::None, tint},
                          {"berry", ItemColorInfo::Universal, tint},
                          {"berry", ItemColorInfo::ByID(1), Color::white}};
    for (const auto& [id, colour, expected] : cases) {
        SCOPED_TRACE(id + " " + colour.ToString());
        const auto content = Clone(LevelContent::GetItem<SlotContent>(id));
        content->SetBodyName("Tinted");
        content->color = tint;
        content->SetColorInfo(colour);
        // Body name, tint and colour are set beforehand, because the body is there and painted as
        // soon as the field has the content.
        field->AddContent(content);
        ASSERT_TRUE(content->Body());
        EXPECT_EQ(painted(*content), expected);
    }

    const auto berry = Clone(LevelContent::GetItem<Berry>("berry"));
    berry->SetBodyName("Tinted");
    field->AddContent(berry);
    ASSERT_TRUE(berry->Body());
    // The palette is handed over directly, as this field has none. One call both stores the colour
    // in the berry and paints the body, here blue for the ID 2.
    SlotContent::Repaint(LevelContent::GetItem<ItemColorPalette>("five").get(), *berry,
                         ItemColorInfo::ByID(2));
    EXPECT_EQ(berry->ColorInfo(), ItemColorInfo::ByID(2));
    EXPECT_EQ(painted(*berry), Color(0, 0, 1, 1));
}

// A block of two by two cells, which lies in the cell it was put into and the three beyond.
struct Boulder : Rock, IBigSlotContent {
    // The cells are offsets from the one the boulder is put into: from (2, 0) they lead to (2, 0),
    // (2, 1), (3, 0) and (3, 1).
    struct Square : BigShape {
        std::vector<int2> GetCoords() const override { return {{0, 0}, {0, 1}, {1, 0}, {1, 1}}; }
    };

    // Hands out a reference, so the shape is a member and lives as long as the boulder.
    const BigShape& GetBigShape() const override { return shape; }

    Square shape;
};

TEST_F(Slots_, LetABigContentCoverTheSlotsOfItsShapeThatExist) {
    GameModule().AddClass<Boulder, Rock, IBigSlotContent>("Test.Boulder");
    // The blank in the last row leaves (3, 0) without a slot, so the boulder at (2, 0) covers
    // three slots. At (3, 2), the upper right corner, only its own cell is on the board.
    Build({"....", "....", "... "});
    struct Case {
        int2 cell;
        std::vector<int2> covered;
    };
    // Cells beyond the board, or without a slot, are left out.
    const Case cases[] = {{{0, 0}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
                          {{2, 0}, {{2, 0}, {2, 1}, {3, 1}}},
                          {{3, 2}, {{3, 2}}}};
    for (const auto& [cell, covered] : cases) {
        const auto boulder = std::make_shared<Boulder>();
        field->AddContent(boulder);
        At(cell.X(), cell.Y())->AddContent(boulder);
        std::vector<int2> cells;
        for (const auto& slot : boulder->GetSlotModule()->Slots())
            cells.push_back(slot->coordinate);
        // The slots come in the order of the shape's offsets, which the comparison includes.
        EXPECT_EQ(cells, covered) << cell.ToString();
        // The centre is the cell the boulder was put into, not the middle of its shape.
        EXPECT_EQ(boulder->GetSlotModule()->Center(), cell);
        // In the first two cases this slot was never given the boulder directly, so finding it
        // there shows that the covered slots hold the same object.
        EXPECT_EQ(At(covered.back().X(), covered.back().Y())->GetCurrentContent(), boulder);
        // One call takes the boulder out of its slots, which also frees them for the next case.
        boulder->BreakParent();
        EXPECT_EQ(boulder->GetSlotModule()->Center(), int2::Null);
        EXPECT_EQ(At(covered.back().X(), covered.back().Y())->GetContent<Rock>(), nullptr);
    }
}

TEST_F(Slots_, AnnounceAHitAsItIsMadeAndShareTheGroupTheyAreGiven) {
    Build({".."});
    std::vector<std::pair<std::size_t, bool>> heard;
    const auto onHit = field->Events()->onHit.Subscribe([&heard](HitContext& hit) {
        heard.emplace_back(hit.Slots().size(), hit.driver == nullptr);
    });
    // The context shares this vector instead of copying it, so the slot pushed after its making is
    // seen by Slots().
    auto group = std::make_shared<HitContext::Group>(HitContext::Group{At(0, 0)});
    HitContext shared(*field->GetContext(), group, HitReason::Matching);
    group->push_back(At(1, 0));
    EXPECT_EQ(shared.Slots().size(), 2);
    HitContext empty(*field->GetContext(), std::span<const std::shared_ptr<Slot>>(),
                     HitReason::Unknown);
    // The event comes while the context is being made. It therefore heard a size of 1 for the
    // first hit, although the group has two slots by now, and a hit on no slots is announced as
    // well.
    EXPECT_EQ(heard, (std::vector<std::pair<std::size_t, bool>>{{1, true}, {0, true}}));
}

TEST_F(Slots_, BakeNeighboursAndTheBoardsEdge) {
    // The two slots stand at (0, 0) and (5, 2), too far apart to be neighbours.
    Build({"     .", "      ", ".     "});
    const auto left = At(0, 0);
    for (const Side side : Sides::all)
        EXPECT_EQ((*left)[side], nullptr);
    EXPECT_EQ((*left)[Side::Null], nullptr);
    // The map has its nine entries even for a slot without a single neighbour, so an absent one is
    // an empty entry and not a missing key.
    EXPECT_EQ(left->nearSlot.size(), 9);
    const Rect edge = field->GetSlots()->edge;
    EXPECT_FLOAT_EQ(edge.x, 0);
    EXPECT_FLOAT_EQ(edge.y, 0);
    // The edge spans whole cells from the first slot to the last: 6 * .7 = 4.2 wide and 3 * .7 =
    // 2.1 high.
    EXPECT_FLOAT_EQ(edge.width, 4.2f);
    EXPECT_FLOAT_EQ(edge.height, 2.1f);

    // A slot that comes back from the hidden ones is linked again.
    Build({"..", ".."});
    auto& set = *field->GetSlots();
    const auto corner = At(1, 1);
    // The slot is moved from one map to the other by hand, and the links change only with the bake
    // after that.
    set.hidden[corner->coordinate] = corner;
    set.all.erase(corner->coordinate);
    set.Bake();
    EXPECT_EQ((*At(0, 1))[Side::Right], nullptr);
    // A hidden slot is baked too: it keeps its nine entries, but they no longer lead to the
    // visible ones.
    EXPECT_EQ(corner->nearSlot.size(), 9);
    EXPECT_EQ((*corner)[Side::Left], nullptr);
    set.all[corner->coordinate] = corner;
    set.hidden.clear();
    set.Bake();
    EXPECT_EQ((*At(0, 1))[Side::Right], corner);
    EXPECT_EQ((*corner)[Side::BottomLeft], At(0, 0));

    set.all.clear();
    set.CalculateRect();
    // Without slots there is nothing to measure, and the edge becomes 3.5 by 3.5 rather than the
    // 1.4 by 1.4 of this board.
    EXPECT_EQ(set.edge, (Rect{0, 0, 3.5f, 3.5f}));
}

TEST_F(Slots_, DrawTheirCellsWithASlotsBodyAndHideItBeforeTheyAreKilled) {
    auto level = LevelOf({". ", ".."});
    // The gameplay is named before Build, as it decides whether the set gets a body for its slots.
    level->gamePlay = "drawn";
    Build(level);
    const auto set = field->GetSlots();
    ASSERT_TRUE(set->GetSlotsBody());
    EXPECT_EQ(set->GetSlotsBody()->Object().Parent(), field->Root().Get());
    RunFrames(5);
    // Hiding is a coroutine, so the set dies during the frames that follow and not in this call.
    field->coroutine.Run(set->HidingAndKill());
    RunFrames(5);
    EXPECT_FALSE(set->IsAlive());
    // The body must be hidden and the set killed without a logged error.
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(Slots_, UnselectTheContentThatWasSelected) {
    Build({"..."});
    auto& set = *field->GetSlots();
    const auto first = ContentAt<Gem>(0, 0);
    set.Select(At(0, 0));
    // Selecting a slot again is ignored: four calls leave three slots selected, and the gem hears
    // of it once.
    set.Select(At(0, 0));
    set.Select(At(1, 0));
    set.Select(At(2, 0));
    EXPECT_EQ(set.selection.size(), 3);
    EXPECT_EQ(first->selects, 1);
    // The argument is a place in the selection. Seven is beyond the three there are, so nothing
    // changes.
    set.Unselect(7);
    EXPECT_EQ(set.selection.size(), 3);

    // The newcomer takes over the slot after it was selected. Unselecting must reach the gem that
    // was told of the selection, so that its two counts stay paired, and must leave the newcomer
    // alone.
    const auto newcomer = Put<Gem>(*field, *At(0, 0), "gem");
    set.Unselect(0);
    EXPECT_EQ(first->unselects, 1);
    EXPECT_EQ(newcomer->unselects, 0);
    // Clearing tells the contents that are still selected, besides emptying the list and resetting
    // the slots.
    set.ClearSelection();
    EXPECT_TRUE(set.selection.empty());
    EXPECT_EQ(ContentAt<Gem>(2, 0)->unselects, 1);
    EXPECT_FALSE(At(1, 0)->isSelected);
}

} // namespace
} // namespace KMatchThree::BoardTesting
