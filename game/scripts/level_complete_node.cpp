#include "game/scripts/level_complete_node.h"

#include "base/serialization/reader.h"
#include "base/serialization/serializator.h"
#include "base/serialization/writer.h"
#include "base/utilities/delayed_access.h"
#include "engine/scene/scene_object.h"
#include "framework/animation/content_animator.h"
#include "framework/behaviours/button.h"
#include "framework/labels/label_format.h"
#include "framework/pages/page.h"
#include "framework/routines/global_coroutine.h"
#include "framework/routines/waits.h"
#include "framework/spaces/space.h"
#include "framework/spaces/space_time.h"
#include "game/board/field.h"
#include "game/board/level_events.h"
#include "game/gameplay/external_task.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/puzzle_simulation.h"
#include "game/gameplay/score.h"
#include "game/meta/level_map.h"
#include "game/meta/level_progress.h"
#include "game/presentation/level_complete_star.h"
#include "game/scripts/complete_bonus.h"
#include "game/scripts/field_nodes.h"
#include "game/scripts/level_limitation.h"
#include "game/scripts/level_script_ordered.h"

#include <string>

namespace KMatchThree::inline Core {
namespace {

// How much faster the board runs once the player has fast-forwarded the bonus.
constexpr float fastForwardScale = 15;
// In fast forward a frame is drawn at most this often, in seconds of real time.
constexpr float fastForwardFrame = .3f;
// Between two ranks of stars, in seconds of the device's clock.
constexpr double starInterval = .25;

bool Settled(const Field& board) {
    const auto gameplay = board.Gameplay();
    return gameplay && std::dynamic_pointer_cast<WaitTask>(gameplay->GetCurrentTask()) != nullptr;
}

// Plays "Hide" to its end and only then lets the object go.
Routine HidingButton(Handle<ContentAnimator> animator) {
    if (!animator)
        co_return;
    co_yield animator->PlayAndWait("Hide");
    if (animator)
        animator->Object().SetActive(false);
}

} // namespace

// What one run keeps; the fast-forward action and its handler hold it weakly.
struct LevelCompleteNode::Run {
    std::shared_ptr<CompleteBonus> bonus;
    // Set once the board has switched to fast forward.
    bool fastForward = false;
    Subscription fastForwardStart;
};

void LevelFinalNode::OnPortPushed(const Port& /*sourcePort*/, const Port& targetPort,
                                  const Values& args) {
    if (targetPort == triggerPort)
        OnTrigger(args);
}

void LevelFinalNode::OnTrigger(Values args) {
    SpaceCore().Run(Logic(std::move(args)));
}

void LevelCompleteNode::OnCreate() {
    const auto bonus = LevelContent::GetStorage().GetDefault<CompleteBonus>();
    bonusID = bonus ? bonus->ID() : std::string();
}

void LevelCompleteNode::OnLauch() {
    if (const Handle<Button> button = Behaviour::GetByID<Button>(fastForwardButton))
        button->Object().SetActive(false);
}

void LevelCompleteNode::SetFastForwardButton(std::function<void()> action) {
    const Handle<Button> button = Behaviour::GetByID<Button>(fastForwardButton);
    if (!button)
        return;
    const bool show = action != nullptr;
    button->onClick.RemoveAllListeners();
    if (show)
        button->onClick.AddListener(std::move(action)).Detach();
    SceneObject& object = button->Object();
    const Handle<ContentAnimator> animator = object.GetComponent<ContentAnimator>();
    if (!animator) {
        object.SetActive(show);
    } else if (show && !object.IsActiveSelf()) {
        object.SetActive(true);
        animator->Play("Show");
    } else if (!show && object.IsActiveSelf()) {
        GlobalCoroutine::Run(HidingButton(animator));
    }
}

Routine LevelCompleteNode::Logic(Values args) {
    const std::weak_ptr<Field> board = FieldOf(args);
    // From here on the board is held weakly: the run outlives it.
    args.clear();
    if (!Exists(board))
        co_return;
    switch (completeType) {
    case CompleteType::ReachGoals:
        co_yield WaitOnBoard(board, [](Field& live) {
            const auto gameplay = live.Gameplay();
            return gameplay && gameplay->IsLevelComplete();
        });
        break;
    case CompleteType::NoMoves: {
        const auto raised = std::make_shared<bool>(false);
        const Subscription noMoves =
            board.lock()->Events()->onShuffleIsNotPossible.Subscribe([raised] { *raised = true; });
        co_yield WaitOnBoard(board, [raised](Field&) { return *raised; });
        break;
    }
    case CompleteType::Force: break;
    }

    const auto run = std::make_shared<Run>();
    {
        const auto live = board.lock();
        if (!Exists(live))
            co_return;
        run->bonus = Clone(LevelContent::GetItem<CompleteBonus>(bonusID));
        live->complete = true;
        // Forced, the level counts as won whatever its goals say, so the turn loop ends it as a
        // win and never as a loss. Once the game keeps lives, the life locked for the level is
        // released here as well.
        if (completeType == CompleteType::Force)
            if (const auto gameplay = live->Gameplay())
                gameplay->SetState(LevelGameplay::State::GoalsComplete, true);
    }

    if (run->bonus) {
        if (const auto page = Page::Get("GoalsAreReached")) {
            co_yield Page::WaitAnimation();
            co_yield page->ShowAndWait();
            Page::Back();
        }
        SetFastForwardButton([board, weakRun = std::weak_ptr<Run>(run)] {
            SetFastForwardButton({});
            if (const auto live = board.lock(); Exists(live))
                if (const auto space = live->GetSpace())
                    space->coroutine.Run(FastForwarding(board, weakRun));
        });
        const auto live = board.lock();
        const auto home = live ? live->Context() : nullptr;
        if (Exists(live) && home && home->Contains<LevelLimitation>())
            co_yield Bonus(board, run);
        SetFastForwardButton({});
    }
    co_yield Results(board, run);
}

Routine LevelCompleteNode::Bonus(std::weak_ptr<Field> board, std::shared_ptr<Run> run) {
    if (const auto live = board.lock(); Exists(live)) {
        live->AddContent(run->bonus);
        if (!run->bonus->IsComplete())
            co_yield live->Feedback(run->bonus->feedback);
    }
    DelayedAccess gate(fastForwardFrame, DelayedAccess::AccessMoment::Delayed);
    // Completion is asked before the first pass and after each one, never while the board settles
    // between them.
    while (Exists(board) && !run->bonus->IsComplete()) {
        for (;;) {
            const auto live = board.lock();
            if (!Exists(live))
                co_return;
            if (Settled(*live))
                break;
            // Fast-forwarded, the board steps as fast as it goes, and a frame is drawn now and
            // then.
            if (!run->fastForward || gate.GetAccess())
                co_yield NextStep;
            else
                live->ForceUpdate();
        }
        {
            const auto lease =
                std::make_shared<ExternalTaskLease>(board.lock()->Gameplay()->NewExternalTask());
            co_yield WaitOnBoard(board, [lease](Field&) { return lease->IsGranted(); });
            if (!Exists(board) || !lease->IsGranted())
                co_return;
            co_yield run->bonus->Logic();
        }
        co_yield NextStep;
    }
}

Routine LevelCompleteNode::FastForwarding(std::weak_ptr<Field> board, std::weak_ptr<Run> run) {
    if (const auto live = board.lock(); Exists(live))
        co_yield live->Hiding();
    const auto live = board.lock();
    const auto space = live ? live->GetSpace() : nullptr;
    const auto state = run.lock();
    if (!Exists(live) || !space || !state)
        co_return;
    space->time->SetScale(fastForwardScale);
    // The switch waits for the next task, so that no task runs half shown and half not.
    state->fastForwardStart =
        live->Events()->onStartTask.Subscribe([board, run](LevelGameplayTask& /*task*/) {
            const auto state = run.lock();
            if (!state)
                return;
            if (const auto live = board.lock())
                live->SetSimulation(std::make_shared<FastForwardSimulation>());
            state->fastForward = true;
            state->fastForwardStart.Cancel();
        });
}

Routine LevelCompleteNode::Results(std::weak_ptr<Field> board, std::shared_ptr<Run> run) {
    const auto score = context ? context->Get<Score>() : nullptr;
    const auto script = context ? context->GetArgument<LevelScriptBase>() : nullptr;

    // Fast-forwarded, the board has slid away already.
    if (const auto live = board.lock(); Exists(live) && !run->fastForward)
        co_yield live->Hiding();
    if (const auto live = board.lock())
        live->Kill();
    // Read only now: whatever the board still scored as it slid away belongs to the result, as it
    // does to the stars.
    const int points = score ? score->Value() : 0;

    if (const auto ordered = std::dynamic_pointer_cast<LevelScriptOrdered>(script)) {
        const auto progress = Meta::LevelProgressModule::Get();
        const auto world = progress->GetWorldPropgress(ordered->worldName, true);
        if (world->GetBestScore(ordered->ID) < points) {
            world->SetBestScore(ordered->ID, points);
            progress->SetDirty();
        }
        ++progress->successCount;
        progress->SetDirty();
        for (const auto& label : Behaviour::GetAllByID<LabelFormat>("WorldName"))
            label->SetWord("value", Meta::LevelMap::Title(ordered->worldName));
        for (const auto& label : Behaviour::GetAllByID<LabelFormat>("LevelNumber"))
            label->SetWord("value", std::to_string(ordered->order));
    }
    for (const auto& label : Behaviour::GetAllByID<LabelFormat>("Score"))
        label->SetWord("value", std::to_string(points));

    const auto stars = Behaviour::GetAll<LevelCompleteStar>();
    for (const auto& star : stars)
        if (star)
            star->No();
    if (const auto page = Page::Get("LevelComplete"))
        co_yield page->ShowAndWait();

    for (int number = 1; number <= starCount; ++number) {
        if (!score || !score->StarIsReached(number))
            continue;
        bool any = false;
        for (const auto& star : stars)
            if (star && star->number == number) {
                star->Award();
                any = true;
            }
        if (any)
            co_yield WaitTimeSpan(starInterval);
    }
}

void LevelCompleteNode::Serialize(Writer& writer) const {
    LevelFinalNode::Serialize(writer);
    writer.Write("bonus", bonusID);
    writer.Write("completeType", completeType);
}

void LevelCompleteNode::Deserialize(const Reader& reader) {
    LevelFinalNode::Deserialize(reader);
    reader.Read("bonus", bonusID);
    reader.Read("completeType", completeType);
}

} // namespace KMatchThree::inline Core
