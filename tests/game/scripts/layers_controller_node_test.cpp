#include "../play/hammer.h"
#include "engine/core/ordered_map.h"
#include "engine/drawing/sprite_renderer.h"
#include "framework/spaces/space.h"
#include "game/board/field.h"
#include "game/board/level.h"
#include "game/board/slot.h"
#include "game/board/slot_info.h"
#include "game/board/slot_layers.h"
#include "game/board/slots.h"
#include "game/content/chip.h"
#include "game/gameplay/level_gameplay.h"
#include "game/presentation/slots_body.h"
#include "game/scripts/layers_controller_node.h"
#include "game/scripts/wait_nodes.h"
#include "script_probes.h"
#include "tests/support/board_game.h"
#include "tests/support/pictures.h"

#include <gmock/gmock.h>

namespace KMatchThree::ScriptTesting {
namespace {

using PlayTesting::Hammer;
using State = LayersControllerNode::LayerState;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Six rows of five. The board starts with the top four ("Top", the default layer); the two empty
// rows under them ("Foot") come later, and are filled by what falls into them. "Left" is the two
// left columns of all six rows, so it shares cells with the board and brings new ones; "Side" is
// the right column of the top four.
const std::vector<std::string> rows = {
    "R B G Y P", //
    "O W N A C", //
    "G Y P R B", //
    "C A N W O", //
    "_ _ _ _ _", //
    "_ _ _ _ _", //
};

void AddLayer(Level& level, std::string id, bool (*holds)(int2), bool isDefault = false) {
    std::vector<std::shared_ptr<SlotInfo>> cells;
    for (const auto& slot : level.slots)
        if (holds(slot->coordinate))
            cells.push_back(slot);
    auto layer = std::make_shared<SlotLayer>();
    layer->ID = std::move(id);
    layer->isDefault = isDefault;
    layer->SetSelection(std::move(cells));
    level.layers.push_back(std::move(layer));
}

void Layered(Level& level) {
    level.layers.clear();
    AddLayer(level, "Top", [](int2 cell) { return cell.Y() >= 2; }, true);
    AddLayer(level, "Foot", [](int2 cell) { return cell.Y() < 2; });
    AddLayer(level, "Left", [](int2 cell) { return cell.X() < 2; });
    AddLayer(level, "Side", [](int2 cell) { return cell.X() == 4 && cell.Y() >= 2; });
}

// The cells on the board as 'x', the others as '.', top row first.
std::vector<std::string> Shape(const Slots& slots) {
    std::vector<std::string> shape(6, std::string(5, '.'));
    for (const auto& [cell, slot] : slots.all)
        shape[static_cast<std::size_t>(5 - cell.Y())][static_cast<std::size_t>(cell.X())] = 'x';
    return shape;
}

int ActiveTiles(const SlotsBody& body) {
    int active = 0;
    for (const Handle<SpriteRenderer>& tile : body.Slots())
        active += tile->Object().IsActiveSelf() ? 1 : 0;
    return active;
}

class LayersControllerNodes : public BoardGame, protected HandScript {
protected:
    explicit LayersControllerNodes(HeadlessOptions options = {})
        : BoardGame(Hammer::item, [] { Hammer::Register(); }, std::move(options)) {}

    void BuildLayered(std::string mode = "Hammer") {
        Build(rows, {.gameplay = std::move(mode), .adjust = Layered});
    }

    // A node of the actions with a catcher on its output.
    std::shared_ptr<LayersControllerNode> Node(std::vector<std::pair<std::string, State>> actions) {
        auto node = Add<LayersControllerNode>();
        for (auto& [id, state] : actions) {
            auto action = std::make_shared<LayersControllerNode::LayerAction>();
            action->layerID = std::move(id);
            action->state = state;
            node->layers.push_back(std::move(action));
        }
        node->context = space->GetContext();
        sink = CatcherAt(node->outputPort);
        return node;
    }

    static void Trigger(ActionNode& node, const std::shared_ptr<Field>& board) {
        node.OnPortPushed(node.triggerPort, node.triggerPort, WithField(board));
    }

    // Triggers it and frames until it has pushed and the board has settled.
    void Run(ActionNode& node) {
        Trigger(node, field);
        ASSERT_TRUE(FrameUntil([this] { return !sink->pushes.empty(); }, 600)) << Report();
        ASSERT_TRUE(Settle());
    }

    OrderedMap<int2, std::shared_ptr<SlotContent>> Contents() const {
        OrderedMap<int2, std::shared_ptr<SlotContent>> contents;
        for (const auto& [cell, slot] : field->GetSlots()->all)
            contents[cell] = slot->GetCurrentContent();
        return contents;
    }

    std::shared_ptr<Catcher> sink;
};

TEST_F(LayersControllerNodes, AScriptShowsALayerAfterTwoMovesAndTheBoardRefitsAndFills) {
    BuildLayered();
    const auto wait = Add<WaitTurnNode>();
    wait->turnsCount = 2;
    wait->context = space->GetContext();
    const auto node = Node({{"Foot", State::Show}});
    script->Connect(wait->outputPort, node->triggerPort);
    const Vector3 before = field->Root()->LocalPosition();
    const float scale = field->Root()->LocalScale().x;

    Trigger(*wait, field);
    Tap({1, 3});
    ASSERT_TRUE(Settle());
    EXPECT_THAT(sink->pushes, IsEmpty()) << "one move is not enough";
    Tap({3, 4});
    ASSERT_TRUE(Settle());
    ASSERT_THAT(sink->Boards(), ElementsAre(field));

    const auto& slots = *field->GetSlots();
    EXPECT_THAT(Shape(slots), ElementsAreArray(std::vector<std::string>(6, "xxxxx")));
    // Everything fell a row or two, and the generators filled the top.
    for (const std::string& row : Grid())
        EXPECT_EQ(row.find_first_of("_."), std::string::npos) << row;
    // The taller board is smaller and stands elsewhere, where the fit for it puts it.
    Field::FieldTransform fit;
    ASSERT_TRUE(field->GetTransform(fit));
    EXPECT_TRUE(field->Root()->LocalPosition() != before || field->Root()->LocalScale().x != scale);
    EXPECT_NEAR(field->Root()->LocalPosition().x, fit.position.x, 1e-3f);
    EXPECT_NEAR(field->Root()->LocalPosition().y, fit.position.y, 1e-3f);
    EXPECT_NEAR(field->Root()->LocalScale().x, fit.scale, 1e-4f);
    // The new cells reached their neighbours, and the board's body draws all of them.
    EXPECT_EQ(slots.all.at({2, 1})->operator[](Side::Top), slots.all.at({2, 2}));
    ASSERT_TRUE(slots.GetSlotsBody());
    EXPECT_EQ(ActiveTiles(*slots.GetSlotsBody()), 30);
    EXPECT_TRUE(gameplay->shuffleLockers.empty());
    EXPECT_TRUE(gameplay->hintLockers.empty());
}

struct PlanCase {
    const char* name;
    std::vector<std::pair<std::string, State>> actions;
    std::vector<std::string> shape;
};

TEST_F(LayersControllerNodes, PlansEachActionOnTheBoardAsItWasAndKeepsSharedCells) {
    const std::vector<PlanCase> cases = {
        {"nothing", {}, {"xxxxx", "xxxxx", "xxxxx", "xxxxx", ".....", "....."}},
        {"unknown layer",
         {{"Roof", State::Show}},
         {"xxxxx", "xxxxx", "xxxxx", "xxxxx", ".....", "....."}},
        {"shown already",
         {{"Top", State::Show}},
         {"xxxxx", "xxxxx", "xxxxx", "xxxxx", ".....", "....."}},
        // Show finds the side still on the board, so the hiding stands.
        {"hide, then show",
         {{"Side", State::Hide}, {"Side", State::Show}},
         {"xxxx.", "xxxx.", "xxxx.", "xxxx.", ".....", "....."}},
        {"only this",
         {{"Left", State::OnlyThis}},
         {"xx...", "xx...", "xx...", "xx...", "xx...", "xx..."}},
        {"only this, then show",
         {{"Left", State::OnlyThis}, {"Foot", State::Show}},
         {"xx...", "xx...", "xx...", "xx...", "xxxxx", "xxxxx"}},
    };
    for (const PlanCase& plan : cases) {
        SCOPED_TRACE(plan.name);
        NewSpace();
        BuildLayered();
        const auto node = Node(plan.actions);
        const auto before = Contents();
        OrderedMap<int2, std::shared_ptr<SlotContent>> pushed;
        // Seen as the node pushes: before anything has fallen.
        sink->onPush = [&](const auto&) { pushed = Contents(); };
        Run(*node);
        ASSERT_THAT(sink->Boards(), ElementsAre(field));
        const auto& slots = *field->GetSlots();
        EXPECT_THAT(Shape(slots), ElementsAreArray(plan.shape));
        for (const auto& [cell, content] : pushed)
            if (before.contains(cell))
                EXPECT_EQ(content, before.at(cell))
                    << "a kept slot lost its chip at " << cell.ToString();
        for (const auto& [cell, slot] : slots.hidden) {
            EXPECT_FALSE(slot->IsEnabled()) << cell.ToString();
            EXPECT_EQ(slot->GetCurrentContent(), before.at(cell)) << cell.ToString();
        }
        ASSERT_TRUE(slots.GetSlotsBody());
        EXPECT_EQ(ActiveTiles(*slots.GetSlotsBody()), static_cast<int>(slots.all.size()));
        EXPECT_TRUE(gameplay->shuffleLockers.empty());
    }
}

TEST_F(LayersControllerNodes, AHiddenLayerReturnsWithItsOwnSlotsAndContents) {
    BuildLayered();
    const auto slotsBefore = field->GetSlots()->all;
    const auto before = Contents();
    Run(*Node({{"Side", State::Hide}}));
    const auto& slots = *field->GetSlots();
    ASSERT_EQ(slots.hidden.size(), 4u);
    for (const auto& [cell, slot] : slots.hidden)
        EXPECT_FALSE(before.at(cell)->IsEnabled()) << "a hidden chip still shows";
    // Hidden cells are no neighbours.
    EXPECT_EQ(slots.all.at({3, 3})->operator[](Side::Right), nullptr);

    Run(*Node({{"Side", State::Show}}));
    EXPECT_THAT(slots.hidden, IsEmpty());
    ASSERT_EQ(slots.all.size(), 20u);
    for (const auto& [cell, slot] : slots.all) {
        EXPECT_EQ(slot, slotsBefore.at(cell)) << "a new slot at " << cell.ToString();
        EXPECT_EQ(slot->GetCurrentContent(), before.at(cell)) << cell.ToString();
        EXPECT_TRUE(slot->IsEnabled());
        EXPECT_TRUE(before.at(cell)->IsEnabled());
    }
    EXPECT_EQ(slots.all.at({3, 3})->operator[](Side::Right), slots.all.at({4, 3}));
    EXPECT_EQ(Grid()[0], "R B G Y P");
}

TEST_F(LayersControllerNodes, AFlashingHintStopsBeforeItsChipsLeaveTheBoard) {
    // Four colours without a match, with moves, one of them (2, 2) with (2, 3).
    const std::vector<std::string> swapRows = {
        "R B G Y R", //
        "B G Y R B", //
        "R R B G Y", //
        "G Y R B G", //
        "_ _ _ _ _", //
        "_ _ _ _ _", //
    };
    Build(swapRows, {.gameplay = "Swap", .colours = 4, .adjust = Layered});
    gameplay->hintDelay = .2f;
    ASSERT_TRUE(Settle());
    const auto flashing = [this] {
        int count = 0;
        for (const auto& slots : {field->GetSlots()->all, field->GetSlots()->hidden})
            for (const auto& [cell, slot] : slots)
                for (const auto& content : slot->GetAllContent())
                    count += content->IsFlashing() ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(FrameUntil([&] { return flashing() > 0; }, 120)) << "no hint came up";

    // The right column leaves, and whatever flashes stops, there or on the rest of the board.
    const auto node = Node({{"Side", State::Hide}});
    Trigger(*node, field);
    Frame();
    EXPECT_EQ(flashing(), 0) << "the hint flashes on";
    ASSERT_TRUE(FrameUntil([this] { return !sink->pushes.empty(); }, 600)) << Report();
    EXPECT_EQ(flashing(), 0) << "a hint came up while the board changed";
    ASSERT_TRUE(Settle());
    // The hint is free to come again, on the board that is left.
    ASSERT_TRUE(FrameUntil([&] { return flashing() > 0; }, 120)) << "the hint is stuck";
    for (const auto& [cell, slot] : field->GetSlots()->hidden)
        for (const auto& content : slot->GetAllContent())
            EXPECT_FALSE(content->IsFlashing()) << cell.ToString();
}

TEST_F(LayersControllerNodes, TakesTheShuffleLockOnlyOnceGrantedAndGivesItBackWhenStopped) {
    BuildLayered();
    const auto node = Node({{"Side", State::Hide}});
    // While a move is under way the request waits, and the board must stay free to shuffle.
    Tap({1, 3});
    Frame();
    ASSERT_FALSE(IsSettled());
    Trigger(*node, field);
    EXPECT_TRUE(gameplay->shuffleLockers.empty());
    ASSERT_TRUE(FrameUntil([this] { return !gameplay->shuffleLockers.empty(); }, 600));
    EXPECT_FALSE(gameplay->IsWaitingForPlayerTurn());

    // The level's space stops its routines: the run ends mid-way.
    space->coroutine.Clear();
    EXPECT_TRUE(gameplay->shuffleLockers.empty());
    // The board's own body draws what is on the board.
    ASSERT_TRUE(field->GetSlots()->GetSlotsBody());
    EXPECT_EQ(ActiveTiles(*field->GetSlots()->GetSlotsBody()),
              static_cast<int>(field->GetSlots()->all.size()));
    EXPECT_TRUE(gameplay->hintLockers.empty());
    ASSERT_TRUE(Settle()) << "the turn loop still waits for the node";
    EXPECT_THAT(sink->pushes, IsEmpty());
    EXPECT_TRUE(gameplay->Shuffle(true));
}

TEST_F(LayersControllerNodes, LeavesTheBoardOfAnEndingLevelAlone) {
    BuildLayered();
    field->complete = true;
    Trigger(*Node({{"Foot", State::Show}}), field);
    Frame(90);
    EXPECT_THAT(sink->pushes, IsEmpty());
    EXPECT_FALSE(gameplay->HasExternalTasks());
    EXPECT_EQ(field->GetSlots()->all.size(), 20u);
}

// The board drawn before and after a node that keeps the left columns and brings the foot rows.
class LayersPicture : public LayersControllerNodes {
protected:
    LayersPicture() : LayersControllerNodes({.width = 1080, .height = 1920, .draw = true}) {}

    // The colour on the screen at a point given in cells from the centre of cell (0, 0).
    Color32 Pixel(const Image& picture, Vector2 cells) const {
        const Vector2 point = ScreenPoint(cells);
        // The screen counts up from its foot, the picture down from its top.
        return picture.At(static_cast<int>(point.x),
                          picture.Height() - 1 - static_cast<int>(point.y));
    }
};

TEST_F(LayersPicture, TheSlotAreaEndsAsOneWholeAreaWithoutTheHiddenTiles) {
    BuildLayered();
    RunFrames(1);
    const Image before = platform->Capture();
    KeepPicture(before, "layers_before");

    Run(*Node({{"Left", State::OnlyThis}, {"Foot", State::Show}}));
    Frame(30);
    const Image after = platform->Capture();
    KeepPicture(after, "layers_after");
    // Where the right columns of the top stood, no tile is left.
    for (const int2 cell : {int2(2, 3), int2(3, 4), int2(4, 5), int2(4, 2)}) {
        const Vector2 centre(static_cast<float>(cell.X()), static_cast<float>(cell.Y()));
        EXPECT_THAT(Pixel(after, centre), testing::Not(IsColor("f3d8a4", 16))) << cell.ToString();
        EXPECT_THAT(Pixel(after, centre), testing::Not(IsColor("fdecc6", 16))) << cell.ToString();
    }
    // Between an old cell and a new one under it, and between two new ones, lies tile, not the
    // dark rim of a second area.
    for (const Vector2& seam : {Vector2(0, 1.5f), Vector2(2.5f, 0), Vector2(1, 1.5f)}) {
        const Color32 colour = Pixel(after, seam);
        EXPECT_GT(colour.r + colour.g + colour.b, 3 * 160) << seam.x << ", " << seam.y;
    }
}

} // namespace
} // namespace KMatchThree::ScriptTesting
