/*
 * Runs the turn loop of a level on a row or column of beads and checks the order of its tasks:
 * gravity, matching, reactions, then the wait for a move. Tests script the gameplay through its
 * matches, its moves and its flags, step the field by hand and compare the recorded task names.
 * Around that chain they check external tasks, hints, shuffles, the end of a level, the touch
 * control and the debug panel. Time passes for the board when a test sets the clock, so a delay
 * can be tested exactly at its limit.
 */
#include "engine/core/errors.h"
#include "engine/text/text_model.h"
#include "engine/text/world_label.h"
#include "framework/behaviours/object_tag.h"
#include "framework/bodies/asset_manager.h"
#include "framework/cameras/camera_operator.h"
#include "framework/cameras/space_camera.h"
#include "framework/debug/debug_panel.h"
#include "framework/labels/label_format.h"
#include "game/content/chip.h"
#include "game/gameplay/score.h"
#include "turn_loop_fixture.h"

#include <map>

namespace KMatchThree::GameplayTesting {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::ThrowsMessage;
using R = Reactor::Result;

TEST_F(TurnLoop, RunsTheChainOfOneTurnAndGoesBackToGravityWhileMatchesDestroy) {
    Build({0, 1, 2});
    int starts = 0;
    subscriptions.push_back(field->Events()->onLevelStart.Subscribe([&] { ++starts; }));
    // The board starts its gameplay's turn loop, once.
    field->Start();
    field->Start();
    Routine matching = mode->WaitForTask<MatchingTask>();
    // The first step puts the routine in place before the loop moves on; true means that it is
    // still waiting.
    EXPECT_TRUE(matching.Step());
    Step();
    EXPECT_FALSE(matching.Step()) << "the matching task follows the first gravity";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(mode->IsPlaying());
    EXPECT_THAT(tasks, ElementsAre("GravityTask", "MatchingTask", "ReactionTask", "WaitTask"));
    // The wait lasts until a move is counted.
    Step(5);
    EXPECT_EQ(tasks.size(), 4);
    const auto wait = mode->GetCurrentTask();
    EXPECT_EQ(wait->ToString(), "WaitTask");

    // The move destroys the first bead; the second pass destroys nothing.
    mode->matches.push_back({0});
    tasks.clear();
    mode->OnNextTurn();
    EXPECT_EQ(mode->Turns(), 1);
    // Settle returns at once if the loop still counts as waiting, so the end of the old wait is
    // awaited first. Without this the checks below could see the turn before the move.
    ASSERT_TRUE(StepUntil([&] { return !mode->IsWaitingForPlayerTurn(); }));
    ASSERT_TRUE(Settle());
    // The first pass destroys a bead, which sends the loop back to gravity. The second finds no
    // group, so the reactions and the wait follow.
    EXPECT_THAT(tasks, ElementsAre("MatchingTask", "GravityTask", "MatchingTask", "ReactionTask",
                                   "WaitTask"));
    EXPECT_EQ(mode->ColourAt(0), -1);
    EXPECT_EQ(mode->ColourAt(1), 1);
    EXPECT_EQ(mode->GetCurrentTask(), wait) << "task objects are used again";
    EXPECT_FALSE(MatchingPool::Get(*field->GetContext())->IsOpen());
}

TEST_F(TurnLoop, LeavesAPoolThatIsAlreadyOpenToWhoeverOpenedIt) {
    Build({0, 1, 2});
    const auto pool = MatchingPool::Get(*field->GetContext());
    pool->Open();
    const Routine matching = mode->EmitTask<MatchingTask>()->Logic();
    // The task is stepped outside the loop, so its own attempt to open the pool throws straight to
    // the test.
    EXPECT_THAT([&] { std::ignore = matching.Step(); },
                ThrowsMessage<InvalidOperationError>("The pool is already open"));
    // The failed task must not dispose the pool on its way out, as the opening belongs to the
    // test.
    EXPECT_TRUE(pool->IsOpen());
    pool->Dispose();
}

TEST_F(TurnLoop, LetsChipsFallBeforeMatchingAndReactsToTheFall) {
    // The middle chip is gone from the column.
    Build({{1}, {-1}, {0}}, std::make_shared<StraightChipPhysic>());
    field->SetSimulation(std::make_shared<FastForwardSimulation>());
    const auto echo = Reactions::Emit<Echo>(*field);
    echo->type = Reaction::Type::Gravity;
    std::vector<std::string> trace;
    echo->trace = &trace;
    Routine matching = mode->WaitForTask<MatchingTask>();
    mode->Start();
    // The waiting routine and the board are stepped in turn, so the loop stops as soon as the
    // matching task has begun and the colours are read before anything later can move them.
    while (matching.Step())
        Step();
    // The chip of colour 1 starts at (0, 2), above the hole at (0, 1), and falls by one cell onto
    // the chip of colour 0.
    EXPECT_EQ(mode->ColourAt(0, 1), 1) << "the falling chip has its slot by the matching";
    EXPECT_EQ(mode->ColourAt(0, 2), -1);
    ASSERT_TRUE(Settle());
    EXPECT_THAT(tasks, ElementsAre("GravityTask", "MatchingTask", "ReactionTask", "WaitTask"));
    EXPECT_THAT(trace, ElementsAre("echo"));
    const auto chip =
        std::dynamic_pointer_cast<Chip>(mode->GetSlots()->all.at({0, 1})->GetCurrentContent());
    EXPECT_FALSE(chip->IsSimulating());
    // A local position of zero means that the chip rests on the centre of its new slot.
    EXPECT_EQ(chip->LocalPosition(), Vector2());

    // Nothing falls in the next turn, so the reaction is not asked again.
    mode->OnNextTurn();
    ASSERT_TRUE(StepUntil([&] { return !mode->IsWaitingForPlayerTurn(); }));
    ASSERT_TRUE(Settle());
    EXPECT_THAT(trace, ElementsAre("echo"));
}

TEST_F(TurnLoop, ReactsAfterADestroyingMatchByPriorityAndRepeatsAReactionAfterGravity) {
    Build({0, 1, 2});
    std::vector<std::string> trace;
    const auto late = Reactions::Emit<Echo>(*field);
    ASSERT_TRUE(late);
    EXPECT_EQ(Reactions::Emit<Echo>(*field), late) << "one reaction serves its kind";
    late->trace = &trace;
    late->name = "late";
    late->priority = 5;
    // Its first run asks for gravity and to be run again, though it said "go on" first.
    late->runs = {{R::CompleteToContinue, R::GravityToRepeate}, {}};
    // Added directly, because Emit would return the reaction of this class that the field already
    // has.
    const auto early = std::make_shared<Echo>();
    early->trace = &trace;
    early->name = "early";
    early->type = Reaction::Type::Gravity;
    field->AddContent(early);

    mode->Start();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(trace.empty()) << "no reaction runs on a turn where nothing happened";

    // Only the first move destroys anything, and nothing falls.
    mode->matches.push_back({1});
    tasks.clear();
    mode->OnNextTurn();
    ASSERT_TRUE(StepUntil([&] { return !mode->IsWaitingForPlayerTurn(); }));
    ASSERT_TRUE(Settle());
    // The first run follows the destroying match and the second is the repeat it asked for. The
    // early reaction answers to gravity, and as nothing fell it stays silent.
    EXPECT_THAT(trace, ElementsAre("late", "late"));
    // The destroying pass leads to gravity and a second, empty pass. The first reaction run then
    // asks for gravity again, which brings another full round before the wait.
    EXPECT_THAT(tasks, ElementsAre("MatchingTask", "GravityTask", "MatchingTask", "ReactionTask",
                                   "GravityTask", "MatchingTask", "ReactionTask", "WaitTask"));
    EXPECT_TRUE(Reactions::Get(*field)->reactors.empty());

    // A reaction that cannot be made is logged, and the content that asked goes on without it.
    struct Faulty : Echo {
        Faulty() { throw Error("No room"); }
    };
    EXPECT_EQ(Reactions::Emit<Faulty>(*field), nullptr);
    // Taking the error also removes it from the log, so it is expected here and not left over for
    // later.
    EXPECT_EQ(TakeErrors().size(), 1);

    // Filled twice, a reaction still runs once; a lower priority runs first.
    Reactions::Get(*field)->Fill(Reaction::Type::Gravity);
    Reactions::Get(*field)->Fill(Reaction::Type::Match);
    Reactions::Get(*field)->Fill(Reaction::Type::Match);
    // Gravity contributes the early reaction and match the late one, while the repeated fill adds
    // nothing. Priority 1 then sorts before priority 5.
    ASSERT_EQ(Reactions::Get(*field)->reactors.size(), 2);
    EXPECT_EQ(Reactions::Get(*field)->reactors[0].GetReaction(), early);
}

TEST_F(TurnLoop, GrantsExternalTasksOneAtATimeInRequestOrderAndDropsOneReleasedEarly) {
    Build({0, 1, 2});
    // Requested before the first turn has settled.
    const auto first = mode->NewExternalTask();
    const auto early = mode->NewExternalTask();
    const auto last = mode->NewExternalTask();
    // Released while still queued between the other two, so it must never cost the last one a
    // turn.
    early->Dispose();
    mode->Start();
    ASSERT_TRUE(StepUntil([&] { return first->GetState() == ExternalTask::State::Started; }));
    // Although the requests were made before the start, the first grant waits until the chain has
    // reached its wait.
    EXPECT_THAT(tasks, ElementsAre("GravityTask", "MatchingTask", "ReactionTask", "WaitTask"));
    EXPECT_FALSE(mode->IsWaitingForPlayerTurn());
    Step(3);
    EXPECT_EQ(last->GetState(), ExternalTask::State::None) << "one at a time";

    first->Dispose();
    // This step notices the release and grants nothing; the next one grants the following task.
    Step();
    EXPECT_EQ(first->GetState(), ExternalTask::State::None);
    EXPECT_EQ(last->GetState(), ExternalTask::State::None) << "an idle step comes between two";
    Step();
    EXPECT_EQ(last->GetState(), ExternalTask::State::Started)
        << "the task released before its grant must not hold up the next";

    // The last one changes the board and asks for gravity: the wait ends without a move, and a
    // task requested meanwhile is granted only on the board that has settled again.
    mode->NextTask<GravityTask>();
    const auto next = mode->NewExternalTask();
    last->Dispose();
    // Cleared so that the list shows whether the whole chain ran again before the next grant.
    tasks.clear();
    ASSERT_TRUE(StepUntil([&] { return next->GetState() == ExternalTask::State::Started; }));
    EXPECT_THAT(tasks, ElementsAre("GravityTask", "MatchingTask", "ReactionTask", "WaitTask"));
    next->Dispose();
    ASSERT_TRUE(Settle());
    // The wait ended because of the queued gravity, not because of a move.
    EXPECT_EQ(mode->Turns(), 0);
    EXPECT_TRUE(mode->ExternalTasks().empty());
}

TEST_F(TurnLoop, GrantsARequestMadeDuringTheWaitButNoneWhileTheModeSwaps) {
    Build({0, 1, 2});
    mode->Start();
    ASSERT_TRUE(Settle());
    // While this is set the gameplay allows no external tasks, so the request stays queued and the
    // player keeps the turn.
    mode->swapping = true;
    const auto task = mode->NewExternalTask();
    Step(5);
    EXPECT_EQ(task->GetState(), ExternalTask::State::None);
    EXPECT_TRUE(mode->IsWaitingForPlayerTurn());

    mode->swapping = false;
    Step();
    EXPECT_EQ(task->GetState(), ExternalTask::State::Started);
    EXPECT_FALSE(mode->IsWaitingForPlayerTurn()) << "no input while it acts";
    task->Dispose();
    // The wait that was interrupted goes on afterwards: the task list below still holds a single
    // WaitTask.
    Step(2);
    EXPECT_TRUE(mode->IsWaitingForPlayerTurn());
    EXPECT_THAT(tasks, ElementsAre("GravityTask", "MatchingTask", "ReactionTask", "WaitTask"));
}

TEST_F(TurnLoop, ShowsTheHintOnceTheDelayHasPassedAndHidesItWhenTheTurnGoesOn) {
    Build({0, 1, 2});
    mode->hintDelay = 2;
    // The clock is set before the start because the delay runs from the beginning of the wait: 10
    // + 2 = 12. At 11.9 there is no hint yet, and at exactly 12 there is.
    space->time->SetTime(10);
    mode->Start();
    ASSERT_TRUE(Settle());
    space->time->SetTime(11.9f);
    Step(3);
    EXPECT_EQ(mode->hints, 0);
    space->time->SetTime(12);
    Step();
    EXPECT_EQ(mode->hints, 1);
    Step(3);
    EXPECT_EQ(mode->hints, 1) << "one hint a wait";

    mode->OnNextTurn();
    // The hint is hidden by the time the loop has moved on to matching, not merely at some later
    // wait.
    ASSERT_TRUE(StepUntil([&] { return mode->hidden > 0; }));
    EXPECT_EQ(mode->GetCurrentTask()->ToString(), "MatchingTask");
}

TEST_F(TurnLoop, ShowsNoHintWithoutADelayOrWhileLocked) {
    for (const bool locked : {false, true}) {
        Build({0, 1, 2});
        // One case has no delay. The other has a delay of 1 s that the clock at 100 has long
        // passed, so there the locker alone holds the hint back.
        mode->hintDelay = locked ? 1.f : 0.f;
        const auto locker = std::make_shared<int>();
        if (locked)
            mode->hintLockers.push_back(locker);
        mode->Start();
        ASSERT_TRUE(Settle());
        space->time->SetTime(100);
        Step(3);
        EXPECT_EQ(mode->hints, 0) << "locked: " << locked;
        // The next round builds another field in the same space, so this one has to go first.
        field->Kill();
    }
}

TEST_F(TurnLoop, ShowsNoOldHintInACascadeThatAnExternalTaskStartedDuringTheWait) {
    Build({0, 1, 2});
    mode->hintDelay = 2;
    mode->Start();
    ASSERT_TRUE(Settle());

    // At 2 s a script step sets off a long destruction.
    space->time->SetTime(2);
    // Build leaves the clock at 1 s, so the first wait begins there and its hint would fall due at
    // 3 s.
    const auto task = mode->NewExternalTask();
    ASSERT_TRUE(StepUntil([&] { return task->GetState() == ExternalTask::State::Started; }));
    mode->matches.push_back({2});
    mode->holdMatching = true;
    // The matching is queued before the external task is released, so that the wait ends as soon
    // as the loop resumes. The held destruction then keeps the loop in that task.
    mode->NextTask<MatchingTask>();
    task->Dispose();
    ASSERT_TRUE(StepUntil([&] { return mode->GetCurrentTask()->ToString() == "MatchingTask"; }));

    // The first wait's hint falls due in mid-cascade.
    space->time->SetTime(3.5f);
    Step(3);
    EXPECT_EQ(mode->hints, 0);

    // The clock stands at 3.5 s when the cascade ends, so the new wait's hint is due at 5.5 s. A
    // hint still timed from the first wait would already show at 5.4 s.
    mode->holdMatching = false;
    ASSERT_TRUE(Settle());
    space->time->SetTime(5.4f);
    Step();
    EXPECT_EQ(mode->hints, 0);
    space->time->SetTime(5.5f);
    Step();
    EXPECT_EQ(mode->hints, 1) << "the new wait has a hint of its own";
}

TEST_F(TurnLoop, ShufflesABoardWithoutMovesUntilItHasOne) {
    Build({0, 1, 2});
    field->SetSimulation(std::make_shared<FastForwardSimulation>());
    // A move exists only while colour 2 stands first, with no ready match.
    mode->potential = [](Mode& m) { return m.ColourAt(0) == 2; };
    // The board starts as 0, 1, 2 and so has no move, which makes the first wait lead to a
    // shuffle.
    mode->Start();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mode->ColourAt(0), 2);
    for (const auto& [cell, slot] : mode->GetSlots()->all)
        EXPECT_EQ(slot->GetCurrentContent()->LocalPosition(), Vector2())
            << "gravity has carried every chip to its new slot";
    // A shuffle gives chips new slots, so the whole chain runs from gravity once more before the
    // player may move.
    EXPECT_THAT(tasks, ElementsAre("GravityTask", "MatchingTask", "ReactionTask", "WaitTask",
                                   "GravityTask", "MatchingTask", "ReactionTask", "WaitTask"));
    // The three colours are compared sorted because their order after the shuffle is open apart
    // from the first. None may be lost, doubled or changed.
    std::vector<int> colours{mode->ColourAt(0), mode->ColourAt(1), mode->ColourAt(2)};
    std::ranges::sort(colours);
    EXPECT_THAT(colours, ElementsAre(0, 1, 2));
    EXPECT_FALSE(mode->IsLevelFailed());
}

// Sounds on; everything that takes time or shows off.
struct Audible final : PuzzleSimulation {
    bool AllowSounds() const override { return true; }
    bool AllowAnimations() const override { return false; }
    bool AllowEffects() const override { return false; }
    bool AllowToWait() const override { return false; }
    bool AllowBodies() const override { return false; }
};

TEST_F(TurnLoop, ShowsTheShuffleTextBeforeTheShuffledChipsFall) {
    Build({0, 1, 2});
    field->SetSimulation(std::make_shared<Audible>());
    mode->potential = [](Mode& m) { return m.ColourAt(0) == 2; };
    mode->shuffleText.text = "Mixed up";
    // The label is tagged Feedback in the fixture's bodies and joins its tag before the loop
    // starts, so the shuffle text has somewhere to appear.
    const Handle<SceneObject> label = AssetManager::Create("Praise");
    label->GetComponent<ObjectTag>()->Add();
    mode->Start();
    ASSERT_TRUE(StepUntil([&] { return !Heard().empty(); }));
    EXPECT_THAT(Heard(), ElementsAre("Shuffle"));
    EXPECT_EQ(label->GetComponent<WorldLabel>()->Text(), "Mixed up");
    // However many steps are made, the clock stays at 1 s and the text holds back the second
    // gravity.
    Step(10);
    EXPECT_EQ(std::ranges::count(tasks, "GravityTask"), 1) << "the text shows for a second first";
    // From 1 s to 2.5 s more than the text's one second has passed, so the loop may go on.
    space->time->SetTime(2.5f);
    ASSERT_TRUE(Settle());
    EXPECT_THAT(tasks, ElementsAre("GravityTask", "MatchingTask", "ReactionTask", "WaitTask",
                                   "GravityTask", "MatchingTask", "ReactionTask", "WaitTask"));
    EXPECT_EQ(mode->ColourAt(0), 2);
    // The label was created apart from the field and does not go with it.
    label->Destroy();
}

TEST_F(TurnLoop, LosesTheLevelWhenNoShuffleLeavesAMove) {
    struct Case {
        const char* name;
        bool locked;
    };
    for (const Case& c :
         {Case{"no arrangement has a move", false}, Case{"shuffles locked", true}}) {
        // A sound is heard at most once in a few frames, whoever plays it.
        RunFrames(1, .1f);
        Build({0, 1, 2});
        // The sounds are kept by the platform across both cases, so the earlier ones must not
        // count.
        Heard().clear();
        int tries = 0;
        // Unlocked, a ready match spoils every arrangement, the one with a move included.
        mode->potential = [](Mode& m) { return m.ColourAt(0) == 2; };
        // The calls counted here stand for the arrangements tried. Since a ready match is always
        // reported, even an arrangement that puts colour 2 first is refused.
        mode->solutions = [&](Mode& /*m*/) {
            ++tries;
            return true;
        };
        const auto locker = std::make_shared<int>();
        if (c.locked)
            mode->shuffleLockers.push_back(locker);
        int refused = 0;
        int failed = 0;
        subscriptions.push_back(
            field->Events()->onShuffleIsNotPossible.Subscribe([&] { ++refused; }));
        subscriptions.push_back(field->Events()->onLevelFailed.Subscribe([&] { ++failed; }));
        mode->Start();
        ASSERT_TRUE(StepUntil([&] { return mode->IsLevelFailed(); })) << c.name;
        Step(5);
        EXPECT_EQ(refused, 1) << c.name;
        EXPECT_EQ(failed, 1) << c.name;
        EXPECT_EQ(tasks.back(), "LevelFailedTask") << c.name;
        EXPECT_EQ(mode->GetCurrentTask(), nullptr) << c.name << ": nothing follows a loss";
        // An unlocked shuffle gives up after 100 arrangements, and a locked one does not try at
        // all.
        EXPECT_EQ(tries, c.locked ? 0 : 100) << c.name;
        // After the failed tries the chips are back in the order 0, 1, 2, not left in the last
        // arrangement.
        EXPECT_EQ(mode->ColourAt(0), 0) << c.name << ": every chip back home";
        EXPECT_EQ(mode->ColourAt(1), 1) << c.name;
        EXPECT_EQ(mode->ColourAt(2), 2) << c.name;
        EXPECT_THAT(Heard(), ElementsAre("Failed")) << c.name;
        // The lambdas refer to counters that end with this round, so they are dropped before the
        // field is killed.
        subscriptions.clear();
        tasks.clear();
        field->Kill();
    }
}

TEST_F(TurnLoop, DecidesTheLevelWhenTheTurnHasSettled) {
    struct Case {
        const char* name;
        bool hasGoal;
        bool complete;
        bool failed;
        int moves;
        bool won;
        bool lost;
    };
    // Completion outranks failure when both hold. Running out of moves loses a level with an open
    // goal but wins one without goals, and with moves left such a level simply goes on.
    const Case cases[] = {
        {"goal reached", true, true, false, 5, true, false},
        {"goal reached and failed at once", true, true, true, 5, true, false},
        {"goal failed", true, false, true, 5, false, true},
        {"moves run out before the goal", true, false, false, 1, false, true},
        {"no goals and the moves run out", false, false, false, 1, true, false},
        {"no goals and moves left", false, false, false, 5, false, false},
    };
    for (const Case& c : cases) {
        RunFrames(1, .1f);
        Build({0, 1, 2});
        const auto limit = std::make_shared<MoveLimit>();
        limit->moves = c.moves;
        // The limit belongs to the space and not to the field, so it has to be killed by itself at
        // the end of the round or it would count in the next.
        space->AddItem(limit);
        std::shared_ptr<Aim> aim;
        if (c.hasGoal) {
            aim = std::make_shared<Aim>();
            field->AddContent(aim);
        }
        int ends = 0;
        subscriptions.push_back(field->Events()->onLevelEnd.Subscribe([&] { ++ends; }));
        mode->Start();
        ASSERT_TRUE(Settle()) << c.name;
        // The move is charged at once, before the loop takes a step: a limit of 1 is at 0 here.
        mode->OnNextTurn();
        EXPECT_EQ(limit->moves, c.moves - 1) << c.name;
        // The goal changes after the first wait has begun, so the level is decided by the turn
        // that the move started and not by the opening one.
        if (aim) {
            aim->complete = c.complete;
            aim->failed = c.failed;
        }
        Step(20);
        EXPECT_EQ(mode->IsLevelComplete(), c.won) << c.name;
        EXPECT_EQ(mode->IsLevelFailed(), c.lost) << c.name;
        EXPECT_EQ(ends, c.won || c.lost ? 1 : 0) << c.name;
        // The exchange reads the sounds and empties the list together, so the next case starts
        // with none.
        EXPECT_EQ(std::ranges::count(std::exchange(Heard(), {}), "Failed"), c.lost ? 1 : 0)
            << c.name;
        if (c.won) {
            // Completion is sticky, and the won board still grants external tasks.
            if (aim)
                aim->complete = false;
            EXPECT_TRUE(mode->AreGoalsComplete()) << c.name;
            const auto task = mode->NewExternalTask();
            // A won level no longer waits for a move, yet two steps are enough for the grant.
            Step(2);
            EXPECT_EQ(task->GetState(), ExternalTask::State::Started) << c.name;
            task->Dispose();
        }
        subscriptions.clear();
        tasks.clear();
        limit->Kill();
        field->Kill();
    }
}

TEST_F(TurnLoop, BindsTheTouchControlOfTheCameraOperatorThatComesLater) {
    Build({0, 1, 2});
    EXPECT_TRUE(mode->bound.empty());
    space->AddItem(GameEntity::New<SpaceCamera>());
    const auto cameraOperator = GameEntity::New<CameraOperator>();
    space->AddItem(cameraOperator);
    const TouchControl* control = cameraOperator->GetControls().get();
    ASSERT_TRUE(control);
    // The operator arrived after the build, and a single step of the board is enough to bind its
    // control.
    Step();
    EXPECT_THAT(mode->bound, ElementsAre(control));

    // Bound anew, it lets the old one go first.
    mode->SetupControl();
    EXPECT_THAT(mode->released, ElementsAre(control));
    EXPECT_THAT(mode->bound, ElementsAre(control, control));
    // The first call releases the control bound last. The second finds none bound and releases
    // nothing, which keeps the list at two entries.
    mode->LeaveTurnLoop();
    mode->LeaveTurnLoop();
    EXPECT_THAT(mode->released, ElementsAre(control, control));
}

// A level-failed page with the label of the reason.
class FailedLevel : public TurnLoop {
protected:
    // The label is part of the launched scene and registers under its id at launch, so a reason
    // given later can reach it through the format.
    FailedLevel()
        : TurnLoop(R"(Reason: {WorldLabel: {}, LabelFormat: {id: LevelFailed.Reason,
                      registerOnLaunch: true, format: "why: {value}"}})") {}
};

// A goal that can tell why it failed.
struct Deadline : Aim {
    std::string GetFailReason() override { return "too late"; }
};

TEST_F(FailedLevel, ShowsTheFirstReasonThatAnItemOfTheBoardGives) {
    Build({0, 1, 2});
    // This goal overrides no reason and joins the board first, so the search must pass it by to
    // reach the one that has something to tell.
    const auto silent = std::make_shared<Aim>();
    field->AddContent(silent);
    const auto deadline = std::make_shared<Deadline>();
    field->AddContent(deadline);
    mode->Start();
    ASSERT_TRUE(Settle());
    // Set after the first wait has begun; a goal that failed earlier would end the level before
    // the move.
    deadline->failed = true;
    mode->OnNextTurn();
    ASSERT_TRUE(StepUntil([&] { return mode->IsLevelFailed(); }));
    // The label gets its text while frames run, which stepping the field alone does not do.
    RunFrames();
    EXPECT_EQ(ComponentAt<ILabel>("Reason").Text(), "why: too late");
}

TEST_F(TurnLoop, ShowsTheQueueAndTheScoreOnTheDebugPanelWhileOneIsOpen) {
    const int view = 0;
    // The address of the local serves as the listener's key, so the same one must be removed
    // before the test ends.
    DebugPanel::AddListener(&view);
    const auto score = std::make_shared<Score>(LevelStars{100, 200, 300});
    score->SetValue(150);
    // The score joins the space before the board is built, and the gameplay has found it by the
    // end of Build.
    space->AddItem(score);
    Build({0, 1, 2});
    EXPECT_EQ(mode->GetScore(), score);
    mode->Start();
    ASSERT_TRUE(Settle());
    std::ignore = mode->NewExternalTask();
    // Tasks queued this way do not end the wait: the panel still names WaitTask as current and
    // lists these two in the order they were added.
    mode->NewTask<GravityTask>();
    mode->NewTask<MatchingTask>();
    Step();
    std::map<std::string, std::string> shown;
    for (const auto& entry : DebugPanel::GetEntries("Gameplay"))
        shown[entry->name] = entry->message ? entry->message->Text() : "";
    EXPECT_EQ(shown["Current Task"], "WaitTask");
    EXPECT_EQ(shown["Internal Tasks"], "GravityTask\nMatchingTask");
    EXPECT_EQ(shown["External Tasks"], "1");
    // 150 passes the threshold of 100 but neither 200 nor 300.
    EXPECT_EQ(shown["Score"], "150 (true, false, false)");
    // The panel is shared by the whole program, so the listener and the entries must not outlast
    // this test.
    DebugPanel::RemoveListener(&view);
    DebugPanel::Clear();
}

} // namespace
} // namespace KMatchThree::GameplayTesting
