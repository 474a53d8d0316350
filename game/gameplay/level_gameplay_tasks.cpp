/*
 * Runs the turn loop: one routine on the board's core takes tasks from the front of the queue,
 * announces each and steps its Logic to the end. External tasks are not run by that processor
 * directly but granted from within a running WaitTask. Around this the code counts moves, judges
 * goals and limitations, shuffles a board without moves and binds the touch control. The
 * long-lived routines hold the gameplay weakly and lock it anew each round, so they end once it is
 * gone or no longer alive.
 */
#include "base/utilities/shuffle.h"
#include "framework/behaviours/behaviour.h"
#include "framework/cameras/camera_operator.h"
#include "framework/controls/touch_control.h"
#include "framework/debug/debug_panel.h"
#include "framework/labels/label_format.h"
#include "framework/spaces/space.h"
#include "game/board/field.h"
#include "game/board/item_color.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slot_module.h"
#include "game/board/slots.h"
#include "game/content/chip.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/score.h"
#include "game/scripts/level_goal.h"
#include "game/scripts/level_limitation.h"

#include <fmt/format.h>

#include <algorithm>

namespace KMatchThree::inline Core {
namespace {

constexpr int shuffleTries = 100;

std::shared_ptr<LiveContext> SpaceContext(const GameEntity& entity) {
    const auto space = entity.GetSpace();
    return space ? space->GetContext() : nullptr;
}

} // namespace

std::shared_ptr<LevelGameplay::Task> LevelGameplay::GetNextTask() const {
    return internalTasks.empty() ? nullptr : internalTasks.front();
}

std::shared_ptr<ExternalTask> LevelGameplay::NewExternalTask() {
    auto task = EmitTask<ExternalTask>();
    externalTasks.push_back(task);
    return task;
}

bool LevelGameplay::HasExternalTasks() const {
    return !externalTasks.empty() && AllowExternalTasks();
}

Routine LevelGameplay::DoExternalTasks() {
    // Null rather than an empty routine when nothing can be granted, which lets AfterWin test the
    // result and spend a plain step instead.
    return HasExternalTasks() ? ExternalTaskProcessor() : nullptr;
}

Routine LevelGameplay::ExternalTaskProcessor() {
    // A task that queued work for the turn loop, such as a bonus that wants its bombs matched,
    // gets that work done before the next requester is let in.
    while (HasExternalTasks() && !GetNextTask()) {
        // Held here because the queue gives the task up before its Logic runs, and the requester
        // may drop its own reference meanwhile.
        const std::shared_ptr<ExternalTask> task = externalTasks.front();
        externalTasks.erase(externalTasks.begin());
        // A requester that gave its task back before it was granted wants nothing any more;
        // granting it would wait for a release that has already come and gone.
        if (task->GetState() == ExternalTask::State::Complete)
            continue;
        co_yield task->Logic();
        co_yield NextStep;
    }
}

void LevelGameplay::Start() {
    const auto board = GetField();
    if (taskProcessor.Get() || !board)
        return;
    taskProcessor = board->coroutine.Run(
        TaskProcessor(std::dynamic_pointer_cast<LevelGameplay>(shared_from_this())));
}

Routine LevelGameplay::TaskProcessor(std::weak_ptr<LevelGameplay> owner) {
    if (const auto self = owner.lock()) {
        if (self->Events())
            self->Events()->onLevelStart.Raise();
        // Internal tasks queued by onLevelStart handlers are dropped here, while external requests
        // stay. Gravity is thus the first task to run, and Playing is set only after that event.
        self->internalTasks.clear();
        self->SetState(State::Playing, true);
        self->NextTask<GravityTask>();
    }
    for (;;) {
        Routine logic;
        {
            // Locked in a scope of its own: the reference is dropped before the yield, so the
            // suspended processor does not itself keep the gameplay alive.
            const auto self = owner.lock();
            if (!self || !self->IsAlive())
                co_return;
            self->currentTask = self->GetNextTask();
            if (!self->currentTask) {
                logic = nullptr;
            } else {
                // Taken off before it runs, so whatever the task puts in front with NextTask
                // becomes its successor.
                self->internalTasks.erase(self->internalTasks.begin());
                const auto task = self->currentTask;
                // Listed at its start, so that the next emit of its class hands it out again.
                self->completeTasks.push_back(task);
                if (self->Events())
                    self->Events()->onStartTask.Raise(*task);
                logic = task->Logic();
            }
        }
        if (logic)
            co_yield logic;
        else
            co_yield NextStep;
    }
}

void LevelGameplay::OnNextTurn() {
    // The order matters to handlers. With 4 turns made, those of onMoveSuccess, which also ends
    // the wait in WaitTask, already read 5; those of onNextTurn run after the limitations have
    // counted the move.
    ++turns;
    if (Events())
        Events()->onMoveSuccess.Raise();
    if (const auto home = SpaceContext(*this))
        for (const auto& limitation : home->GetAll<LevelLimitation>())
            limitation->OnMove();
    onNextTurn.Raise();
}

bool LevelGameplay::AllowToMove() const {
    if (const auto home = SpaceContext(*this))
        for (const auto& limitation : home->GetAll<LevelLimitation>())
            if (!limitation->AllowToMove())
                return false;
    return true;
}

bool LevelGameplay::AreGoalsComplete() {
    if ((static_cast<int>(state) & static_cast<int>(State::GoalsComplete)) != 0)
        return true;
    bool anyGoal = false;
    if (const auto home = Context())
        for (const auto& goal : home->GetAll<LevelGoal>()) {
            anyGoal = true;
            if (!goal->IsComplete())
                return false;
        }
    // Without goals the level stays open while AllowToMove is true and is won once the moves are
    // used up. With goals, each must be complete and the limitations do not count.
    if (!anyGoal && AllowToMove())
        return false;
    // Latched, so a goal that reports otherwise later cannot undo it; IsGoalFailed also stops
    // asking the goals once this is set.
    SetState(State::GoalsComplete, true);
    return true;
}

bool LevelGameplay::IsGoalFailed() const {
    if ((static_cast<int>(state) & static_cast<int>(State::GoalsComplete)) != 0)
        return false;
    if (const auto home = Context())
        for (const auto& goal : home->GetAll<LevelGoal>())
            if (goal->IsFailed())
                return true;
    return false;
}

void LevelGameplay::SetFailReason(FailReason reason) {
    std::string text;
    if (reason == FailReason::Context) {
        // The first non-empty reason wins. When there is none, the labels still get the empty
        // text, so the reason of an earlier loss does not stay on them.
        if (const auto home = Context())
            for (const auto& item : home->GetAll<IFailReason>()) {
                text = item->GetFailReason();
                if (!text.empty())
                    break;
            }
    } else {
        text = shuffleFailReason.GetText();
    }
    for (const auto& label : Behaviour::GetAllByID<LabelFormat>("LevelFailed.Reason"))
        label->SetWord("value", text);
}

bool LevelGameplay::Shuffle(bool immediate) {
    std::vector<std::shared_ptr<Chip>> plain;
    if (slots)
        for (const auto& [position, slot] : slots->all) {
            // Null for an empty slot or for content that is no chip. The casts below then give
            // null too, so such a slot drops out without a check of its own.
            auto chip = std::dynamic_pointer_cast<Chip>(slot->GetCurrentContent());
            const auto* colored = dynamic_cast<const IColored*>(chip.get());
            if (dynamic_cast<const IShuffled*>(chip.get()) && colored &&
                colored->ColorInfo().type == ItemColor::Known)
                plain.push_back(std::move(chip));
        }
    return Shuffle(std::move(plain), immediate);
}

bool LevelGameplay::Shuffle(std::vector<std::shared_ptr<Chip>> given, bool immediate) {
    if (!shuffleLockers.empty())
        return false;
    std::vector<std::shared_ptr<Chip>> chips;
    // Chips and homes are paired by index, so a chip may be listed only once: A, B, null, A
    // becomes A, B.
    for (auto& chip : given)
        if (chip && std::ranges::find(chips, chip) == chips.end())
            chips.push_back(std::move(chip));
    if (chips.empty())
        return false;

    std::vector<std::shared_ptr<Slot>> homes;
    // The list of homes keeps its order while the chips are reordered; homeOf remembers the
    // original pairs for the way back.
    std::vector<std::pair<std::shared_ptr<Chip>, std::shared_ptr<Slot>>> homeOf;
    for (const auto& chip : chips) {
        const auto* module = chip->GetSlotModule();
        const auto home = module ? module->Slot() : nullptr;
        homes.push_back(home);
        homeOf.emplace_back(chip, home);
    }

    for (int attempt = 0; attempt < shuffleTries; ++attempt) {
        // All chips leave their slots before one is placed, so no slot is given a chip while it
        // still holds another of them.
        for (const auto& chip : chips)
            chip->BreakParent();
        // Each try reshuffles the last order under its own key, Shuffle_0 to Shuffle_99. With
        // homes S1, S2, S3 and the new order B, C, A, S1 gets B, S2 gets C and S3 gets A.
        chips = ToList(Kovalt::Shuffle(chips, &Random(), fmt::format("Shuffle_{0}", attempt)));
        for (std::size_t index = 0; index < chips.size(); ++index)
            if (homes[index])
                homes[index]->AddContent(chips[index]);
        if (!IsThereAnySolutions() && IsThereAnyPotentialTurns()) {
            if (immediate)
                for (const auto& chip : chips)
                    chip->SetLocalPosition({0, 0});
            if (Animator())
                Animator()->PlaySound("Shuffle");
            return true;
        }
    }
    // The last try left chips in each other's slots, so they are all detached before the first
    // goes home. False means that none of the 100 tries worked, not that no arrangement exists.
    for (const auto& [chip, home] : homeOf)
        chip->BreakParent();
    for (const auto& [chip, home] : homeOf)
        if (home)
            home->AddContent(chip);
    return false;
}

void LevelGameplay::SetupControl() {
    ClearControl();
    const auto home = SpaceContext(*this);
    if (!home)
        return;
    std::ignore = home->Catch<CameraOperator>(
        [owner = weak_from_this()](const std::shared_ptr<CameraOperator>& cameraOperator) {
            const auto self = std::dynamic_pointer_cast<LevelGameplay>(owner.lock());
            if (!self)
                return;
            // An operator that has only just joined makes its control once it has its camera.
            if (const auto board = self->GetField(); board && !cameraOperator->GetControls())
                board->coroutine.Run(BindControl(self, cameraOperator));
            else
                self->BindControl(*cameraOperator);
        });
}

void LevelGameplay::BindControl(const CameraOperator& cameraOperator) {
    ClearControl();
    control = cameraOperator.GetControls();
    if (control)
        SetupControl(*control);
}

Routine LevelGameplay::BindControl(std::weak_ptr<LevelGameplay> owner,
                                   std::weak_ptr<CameraOperator> cameraOperator) {
    for (;;) {
        {
            // Both are locked anew in each step and dropped before the yield, so waiting for the
            // control keeps neither alive.
            const auto self = owner.lock();
            const auto source = cameraOperator.lock();
            if (!self || !self->IsAlive() || !source || !source->IsAlive())
                co_return;
            if (source->GetControls()) {
                self->BindControl(*source);
                co_return;
            }
        }
        co_yield NextStep;
    }
}

void LevelGameplay::ClearControl() {
    // The member is emptied before the handler runs, so a second or nested call finds nothing to
    // clear.
    if (const auto bound = std::exchange(control, nullptr))
        ClearControl(*bound);
}

void LevelGameplay::JoinTurnLoop() {
    if (const auto home = SpaceContext(*this))
        home->SetupItem(score);
    if (const auto board = GetField())
        board->coroutine.Run(
            DebugPipeline(std::dynamic_pointer_cast<LevelGameplay>(shared_from_this())));
    SetupControl();
}

void LevelGameplay::LeaveTurnLoop() {
    // Only the control is let go by hand: the debug routine and the task processor stop at their
    // next IsAlive check.
    ClearControl();
}

Routine LevelGameplay::DebugPipeline(std::weak_ptr<LevelGameplay> owner) {
    // Asked once, as the routine starts: a panel that becomes active later gets nothing from this
    // gameplay until it joins a board again.
    if (!DebugPanel::IsActive())
        co_return;
    for (;;) {
        {
            const auto self = owner.lock();
            if (!self || !self->IsAlive())
                co_return;
            constexpr std::string_view group = "Gameplay";
            DebugPanel::Log("Current Task", group,
                            self->currentTask ? self->currentTask->ToString() : std::string());
            std::string queued;
            for (const auto& task : self->internalTasks)
                queued += (queued.empty() ? "" : "\n") + task->ToString();
            DebugPanel::Log("Internal Tasks", group, queued);
            DebugPanel::Log("External Tasks", group, static_cast<int>(self->externalTasks.size()));
            if (self->score)
                DebugPanel::Log("Score", group,
                                fmt::format("{0} ({1}, {2}, {3})", self->score->Value(),
                                            self->score->StarIsReached(1),
                                            self->score->StarIsReached(2),
                                            self->score->StarIsReached(3)));
            self->OnDebugPipeline();
        }
        co_yield NextStep;
    }
}

} // namespace KMatchThree::inline Core
