#include "base/serialization/serializator.h"
#include "framework/animation/animation_sampler.h"
#include "framework/spaces/space.h"
#include "game/board/field.h"
#include "game/board/level.h"
#include "game/board/slot.h"
#include "game/board/slot_info.h"
#include "game/board/slot_layers.h"
#include "game/board/slots.h"
#include "game/content/chip.h"
#include "game/game_module.h"
#include "game/gameplay/external_task.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/match_three_gameplay.h"
#include "game/presentation/level_content_animator.h"
#include "game/scripts/entry_nodes.h"
#include "game/scripts/field_nodes.h"
#include "game/scripts/helper_hand.h"
#include "game/scripts/swap_help_node.h"
#include "script_probes.h"
#include "tests/support/board_game.h"
#include "tests/support/pictures.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace KMatchThree::ScriptTesting {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// The lesson's swap of (2, 0) and (2, 1) lines up three strawberries on the foot row. Swapping
// (3, 1) and (4, 1) would line up three watermelons in column 3, out of the lesson's reach, before
// the lesson and after it.
const std::vector<std::string> rows = {
    "P O C W N", //
    "A Y G O B", //
    "N A P W C", //
    "C W R A W", //
    "R R N W N", //
};

// The two cells of the lesson, and a third beside them whose swap makes no match.
const std::vector<int2> lessonCells = {{2, 0}, {2, 1}};
const std::vector<int2> roomyCells = {{2, 0}, {2, 1}, {3, 1}};

// A hand whose press clip lasts half a second.
constexpr auto quickHand = R"(
QuickHand:
  HelperHand:
  AnimationSampler: {clip: QuickPress}
  children: {Finger: {}}
)";
constexpr auto quickPress =
    "QuickPress: {length: 0.5, tracks: {Finger: {position.x: {0: 0, 0.5: 1}}}}";

// Where the hand stood, and its clip's time.
struct Seen {
    Vector2 at;
    float clip = 0;
};

// Started on the board's core ahead of the hand, it sees in each step where the hand's last step
// left it.
Routine Watch(std::weak_ptr<Field> board, std::shared_ptr<std::vector<Seen>> log) {
    for (;;) {
        if (const auto live = board.lock())
            if (const auto hand = live->GetContext()->Get<HelperHand>()) {
                const Vector3 at = hand->Object().LocalPosition();
                const auto sampler = hand->Object().GetComponent<AnimationSampler>();
                log->push_back({{at.x, at.y}, sampler ? sampler->Time() : -1});
            }
        co_yield NextStep;
    }
}

class SwapLessons : public BoardGame {
protected:
    explicit SwapLessons(HeadlessOptions options = {})
        : BoardGame(
              {},
              [this] {
                  GameModule().AddClass<Catcher, LevelScriptNode>("Test.Catcher");
                  AddFile("bodies/lesson.yaml", quickHand);
                  AddFile("clips/lesson.yaml", quickPress);
              },
              options) {}

    // A layer "lesson" of the cells, in the level record as a level source would put it.
    static void AddLayer(Level& level, const std::vector<int2>& cells) {
        auto layer = std::make_shared<SlotLayer>();
        layer->ID = "lesson";
        std::vector<std::shared_ptr<SlotInfo>> chosen;
        for (const auto& slot : level.slots)
            if (std::ranges::find(cells, slot->coordinate) != cells.end())
                chosen.push_back(slot);
        layer->SetSelection(std::move(chosen));
        level.layers.push_back(std::move(layer));
    }

    Setup WithLayer(const std::vector<int2>& cells, std::string gameplayID = "Swap") const {
        return {.gameplay = std::move(gameplayID),
                .generators = false,
                .adjust = [cells](Level& level) { AddLayer(level, cells); }};
    }

    // A level that starts, builds the rows with the layer and gives its lesson, as the game
    // stores it; the catcher hears the lesson's push.
    void Play(const std::vector<int2>& cells, std::string handName = "HelperHand",
              std::string layerID = "lesson", std::string gameplayID = "Swap") {
        HandScript hand;
        SetColours(*hand.script, {});
        const auto begin = hand.Add<OnLaunchNode>();
        const auto build = hand.Add<BuildLevelNode>();
        build->level = LevelOf(rows, WithLayer(cells, std::move(gameplayID)));
        const auto lesson = hand.Add<MatchThreeSwapHelpNode>();
        lesson->handName = std::move(handName);
        lesson->layerID = std::move(layerID);
        hand.script->Connect(begin->outputPort, build->triggerPort);
        hand.script->Connect(build->outputPort, lesson->triggerPort);
        hand.CatcherAt(lesson->outputPort);

        const auto stored =
            LevelScriptBase::Load<LevelScriptBase>(Serializator::ToTextData(*hand.script), false);
        ASSERT_TRUE(stored);
        for (const auto& node : stored->GetNodes())
            if (const auto found = std::dynamic_pointer_cast<Catcher>(node))
                sink = found;
        ASSERT_TRUE(sink);
        BoardGame::Play(stored);
        ASSERT_TRUE(FrameUntil([this] { return gameplay && IsSettled(); }, 600)) << Report();
    }

    // The same lesson given by hand to a board that has settled, with a catcher on its output.
    std::shared_ptr<MatchThreeSwapHelpNode> Teach(const std::vector<int2>& cells,
                                                  std::string handName = "HelperHand") {
        Build(rows, WithLayer(cells));
        EXPECT_TRUE(Settle());
        auto lesson = manual.Add<MatchThreeSwapHelpNode>();
        lesson->handName = std::move(handName);
        lesson->layerID = "lesson";
        lesson->context = space->GetContext();
        sink = manual.CatcherAt(lesson->outputPort);
        return lesson;
    }

    static void Trigger(ActionNode& node, const std::shared_ptr<Field>& board) {
        node.OnPortPushed(node.triggerPort, node.triggerPort, WithField(board));
    }

    std::shared_ptr<HelperHand> Hand() const { return field->GetContext()->Get<HelperHand>(); }

    // Where the hand stands in the board's frame, or nowhere.
    std::optional<Vector2> HandAt() const {
        const auto hand = Hand();
        if (!hand)
            return std::nullopt;
        const Vector3 at = hand->Object().LocalPosition();
        return Vector2(at.x, at.y);
    }

    // The nearest and the farthest that the hand comes to the cell over the frames.
    std::pair<float, float> HandReach(int2 cell, int frames) {
        float nearest = 1e9f;
        float farthest = 0;
        for (int frame = 0; frame < frames; ++frame) {
            Frame();
            if (const auto at = HandAt()) {
                const Vector2 offset = *at - At(cell)->Position();
                const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
                nearest = std::min(nearest, distance);
                farthest = std::max(farthest, distance);
            }
        }
        return {nearest, farthest};
    }

    // The cells whose chip loops a flash of the hint's priority.
    std::vector<int2> Flashing() const {
        std::vector<int2> cells;
        for (const auto& [cell, slot] : field->GetSlots()->all)
            if (const auto chip = slot->GetContent<Chip>(); chip && chip->Animator())
                if (const auto& layer = chip->Animator()->CurrentLayer();
                    layer && layer->Priority() == 2)
                    cells.push_back(cell);
        return cells;
    }

    // Whether the turn loop's own hint came up in this wait.
    bool HintShown() const {
        const auto wait = std::dynamic_pointer_cast<WaitTask>(gameplay->GetCurrentTask());
        return wait && wait->hintTriggered;
    }

    std::string LayerID() const {
        return field->interactionLayer ? field->interactionLayer->ID : "none";
    }

    void HintDelayPasses() { Frame(static_cast<int>(gameplay->hintDelay / delta) + 30); }

    HandScript manual;
    std::shared_ptr<Catcher> sink;
};

TEST_F(SwapLessons, KeepThePlayerToTheLayerWithAMovingHandAndNoHintUntilTheFirstGoodSwap) {
    Play(lessonCells);
    EXPECT_THAT(sink->pushes, IsEmpty());
    EXPECT_EQ(LayerID(), "lesson");
    EXPECT_EQ(gameplay->hintLockers.size(), 1);
    EXPECT_THAT(Flashing(), UnorderedElementsAre(int2(0, 0), int2(1, 0), int2(2, 1)));

    // On the board, starting on the chip that stays out of the match, and gliding to the other.
    const auto hand = Hand();
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->Object().Parent(), field->Root().Get());
    const auto [nearest, farthest] = HandReach({2, 0}, 180);
    EXPECT_LT(nearest, .05f);
    EXPECT_GT(farthest, Slot::Offset - .05f);

    // Elsewhere the good swap and a tap do nothing, and the hint stays away after its delay.
    const std::vector<std::string> before = Grid();
    Swipe({3, 1}, {4, 1});
    Tap({0, 4});
    ASSERT_TRUE(Settle());
    HintDelayPasses();
    EXPECT_EQ(gameplay->Turns(), 0);
    EXPECT_EQ(Grid(), before);
    EXPECT_FALSE(HintShown());
    EXPECT_THAT(sink->pushes, IsEmpty());

    Swipe({2, 0}, {2, 1});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gameplay->Turns(), 1);
    EXPECT_THAT(sink->Boards(), ElementsAre(field));
    EXPECT_EQ(LayerID(), "none");
    EXPECT_THAT(gameplay->hintLockers, IsEmpty());
    EXPECT_FALSE(Hand()) << "the hand hid and went back to the pool";
    EXPECT_TRUE(hand->IsPooled());
    EXPECT_THAT(Flashing(), IsEmpty());

    // The board is the player's again.
    Swipe({3, 1}, {4, 1});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gameplay->Turns(), 2);
}

TEST_F(SwapLessons, LeaveTheHandMovingAfterASwapThatFailsWithinTheLayer) {
    Play(roomyCells);
    Swipe({2, 1}, {3, 1});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gameplay->Turns(), 0);
    EXPECT_EQ(ColourAt({2, 1}), 0) << "swapped back";
    ASSERT_TRUE(Hand());
    const auto [nearest, farthest] = HandReach({2, 0}, 180);
    EXPECT_LT(nearest, .05f);
    EXPECT_GT(farthest, Slot::Offset - .05f);
    EXPECT_EQ(LayerID(), "lesson");
    EXPECT_THAT(sink->pushes, IsEmpty());

    Swipe({2, 0}, {2, 1});
    ASSERT_TRUE(Settle());
    EXPECT_THAT(sink->Boards(), ElementsAre(field));
    EXPECT_FALSE(Hand());
}

TEST_F(SwapLessons, PassOnAtOnceWhenNoLessonCanBeGiven) {
    struct Case {
        const char* name;
        std::string layerID;
        std::vector<int2> cells;
        std::string gameplayID;
    };
    const Case cases[] = {
        {"no such layer", "elsewhere", lessonCells, "Swap"},
        {"a layer without a move", "lesson", {{0, 4}, {1, 4}}, "Swap"},
        {"the tap mode", "lesson", lessonCells, "Tap"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        NewSpace();
        Play(test.cells, "HelperHand", test.layerID, test.gameplayID);
        EXPECT_THAT(sink->Boards(), ElementsAre(field));
        EXPECT_EQ(LayerID(), "none");
        EXPECT_FALSE(Hand());
        EXPECT_THAT(gameplay->hintLockers, IsEmpty());
        EXPECT_THAT(gameplay->ExternalTasks(), IsEmpty());
    }
}

TEST_F(SwapLessons, WithoutAHandStillFlashTheMatchAndWaitForTheMove) {
    for (const std::string name : {"", "Nobody"}) {
        SCOPED_TRACE(name);
        NewSpace();
        // Any error in the log fails the frame.
        Play(lessonCells, name);
        EXPECT_FALSE(Hand());
        EXPECT_THAT(Flashing(), UnorderedElementsAre(int2(0, 0), int2(1, 0), int2(2, 1)));
        EXPECT_EQ(LayerID(), "lesson");
        Swipe({2, 0}, {2, 1});
        ASSERT_TRUE(Settle());
        EXPECT_THAT(sink->Boards(), ElementsAre(field));
    }
}

TEST_F(SwapLessons, ShowNothingForAMoveThatChangedWhileTheyWaitedButKeepTheLayer) {
    const auto lesson = Teach(roomyCells);
    // Someone else acts on the board first, and makes the swap across column 3 the first move.
    const auto first = gameplay->NewExternalTask();
    Trigger(*lesson, field);
    ASSERT_TRUE(FrameUntil([&] { return first->GetState() == ExternalTask::State::Started; }, 60));
    for (const int2 cell : {int2(3, 0), int2(3, 2)})
        std::dynamic_pointer_cast<IColored>(ChipAt(cell))->SetColorInfo(ItemColorInfo::ByID(0));
    first->Dispose();
    ASSERT_TRUE(Settle());

    EXPECT_FALSE(Hand());
    EXPECT_THAT(Flashing(), IsEmpty());
    EXPECT_EQ(LayerID(), "lesson");
    HintDelayPasses();
    EXPECT_TRUE(HintShown()) << "the turn loop's hint is not held back";

    Swipe({3, 0}, {2, 0});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gameplay->Turns(), 0) << "still kept to the layer";
    Swipe({2, 1}, {3, 1});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gameplay->Turns(), 1);
    EXPECT_THAT(sink->Boards(), ElementsAre(field));
    EXPECT_EQ(LayerID(), "none");
}

// A level whose end has begun is taught nothing: the player is not held to the layer, and the
// script goes no further down this way.
TEST_F(SwapLessons, TeachNothingOnceTheLevelsEndHasBegun) {
    const auto lesson = Teach(lessonCells);
    field->complete = true;
    Trigger(*lesson, field);
    Frame(10);
    EXPECT_THAT(sink->pushes, IsEmpty());
    EXPECT_EQ(LayerID(), "none");
    EXPECT_FALSE(Hand());
    EXPECT_THAT(Flashing(), IsEmpty());
    EXPECT_THAT(gameplay->ExternalTasks(), IsEmpty());
}

// Killed before the lesson had the board, or while the hand is shown; or stopped with the level
// space's routines.
TEST_F(SwapLessons, GiveEverythingBackWhenTheBoardOrTheRoutineEndsMidLesson) {
    for (const bool granted : {false, true}) {
        for (const bool stopped : {false, true}) {
            SCOPED_TRACE(testing::Message() << "granted " << granted << ", stopped " << stopped);
            NewSpace();
            const auto lesson = Teach(lessonCells);
            const auto first = granted ? nullptr : gameplay->NewExternalTask();
            Trigger(*lesson, field);
            Frame(10);
            ASSERT_EQ(static_cast<bool>(Hand()), granted);
            const auto hand = Hand();
            const std::vector<std::shared_ptr<ExternalTask>> tasks = gameplay->ExternalTasks();
            if (stopped)
                space->coroutine.Clear();
            else
                field->Kill();
            Frame(5);

            EXPECT_THAT(sink->pushes, IsEmpty());
            EXPECT_EQ(LayerID(), "none");
            EXPECT_THAT(gameplay->hintLockers, IsEmpty());
            for (const auto& task : tasks)
                if (task != first)
                    EXPECT_EQ(task->GetState(), ExternalTask::State::Complete);
            if (hand && !stopped)
                EXPECT_TRUE(hand->IsPooled()) << "the board took its hand along";
        }
    }
}

// With a press clip of 0.5 s the hand's trip to the other cell takes the steps whose deltas make
// 1 s, and the way back as many again; the clip runs once per trip there and back.
TEST_F(SwapLessons, MoveTheHandByTheTimeOfTheBoardsStepsAndItsClip) {
    const auto lesson = Teach(lessonCells, "QuickHand");
    auto seen = std::make_shared<std::vector<Seen>>();
    const RunningRoutine watching = field->coroutine.Run(Watch(field, seen));
    Trigger(*lesson, field);
    ASSERT_TRUE(FrameUntil([&] { return seen->size() > 130; }, 120));
    ASSERT_NEAR(delta, 1.f / 60, 1e-6f);

    const Vector2 a = At({2, 0})->Position();
    const Vector2 b = At({2, 1})->Position();
    const auto near = [](Vector2 one, Vector2 other) {
        return std::abs(one.x - other.x) < 1e-4f && std::abs(one.y - other.y) < 1e-4f;
    };
    EXPECT_TRUE(near((*seen)[0].at, a));
    EXPECT_TRUE(near((*seen)[30].at, (a + b) * .5f)) << "half way at half a second";
    EXPECT_TRUE(near((*seen)[60].at, b));
    EXPECT_TRUE(near((*seen)[120].at, a));
    EXPECT_NEAR((*seen)[30].clip, .25f, 1e-4f);
    EXPECT_NEAR((*seen)[90].clip, .75f, 1e-4f);
    field->coroutine.Stop(watching);
}

// The shipped hand on a phone's screen.
class SwapLessonPicture : public SwapLessons {
protected:
    SwapLessonPicture() : SwapLessons({.width = 1080, .height = 1920, .draw = true}) {}
};

TEST_F(SwapLessonPicture, ShowsTheHandOverTheChipsWithItsFingertipOnTheChipToMove) {
    Play(lessonCells);
    const auto standsAt = [this](int2 cell) {
        return [this, cell] {
            const auto at = HandAt();
            const Vector2 offset = at ? *at - At(cell)->Position() : Vector2(1, 1);
            return std::abs(offset.x) + std::abs(offset.y) < .005f;
        };
    };
    // Back on the banana after a trip, pressing.
    Frame(30);
    ASSERT_TRUE(FrameUntil(standsAt({2, 0}), 120));
    const Image start = platform->Capture();
    KeepPicture(start, "swap_lesson_hand");
    // The white glove's finger runs down and to the right of its tip, over the fruit.
    const Vector2 finger = ScreenPoint(Vector2(2.16f, -.4f));
    const Color32 pixel =
        start.At(static_cast<int>(finger.x), start.Height() - 1 - static_cast<int>(finger.y));
    EXPECT_GT(std::min({pixel.r, pixel.g, pixel.b}), 215) << testing::PrintToString(pixel);

    ASSERT_TRUE(FrameUntil(standsAt({2, 1}), 120));
    KeepPicture(platform->Capture(), "swap_lesson_hand_there");
}

} // namespace
} // namespace KMatchThree::ScriptTesting
