/*
 * Plays out the turn loop as tasks that queue their successors. Gravity lets the board settle and
 * queues matching; matching goes back to gravity if its pool got dirty, else on to the reactions,
 * which return to gravity or end in the wait for a move. A move queues matching again, while a won
 * level keeps to the wait and a lost one queues nothing. A successor starts only after the current
 * Logic has ended, so it finds the board and Reactions as that task left them.
 */
#include "game/gameplay/gameplay_tasks.h"

#include "framework/features/life_system.h"
#include "framework/pages/page.h"
#include "game/board/field.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slots.h"
#include "game/content/chip.h"
#include "game/content/chip_generator.h"
#include "game/gameplay/chip_physic.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/matching_pool.h"
#include "game/gameplay/reactions.h"

#include <algorithm>
#include <any>

namespace KMatchThree::inline Core {

void GravityTask::OnCreate() {
    LevelGameplayInternalTask::OnCreate();
    if (const auto owner = Gameplay())
        slots = owner->GetSlots();
    if (const auto home = Context()) {
        physic = home->Get<ChipPhysic>();
        generator = home->Get<ChipGeneratorController>();
    }
}

bool GravityTask::AnyChipCanFall() const {
    return std::ranges::any_of(chips,
                               [](const auto& chip) { return chip->GetNextSlot() != nullptr; });
}

bool GravityTask::AnyChipSimulates() const {
    return std::ranges::any_of(chips, [](const auto& chip) { return chip->IsSimulating(); });
}

Routine GravityTask::Logic() {
    const auto owner = Gameplay();
    if (!owner || !GetField())
        co_return;
    if (physic)
        physic->OnStartGravity();
    chips.clear();
    if (slots) {
        slots->Bake();
        for (const auto& [coordinate, slot] : slots->all)
            if (slot->Visible())
                if (auto chip = std::dynamic_pointer_cast<Chip>(slot->GetCurrentContent()))
                    chips.push_back(std::move(chip));
    }
    for (const auto& chip : chips)
        chip->StartSimulation();
    // Chips made during the loop join the same list, so they too hold gravity open through
    // AnyChipCanFall and are stopped and awaited below.
    Subscription generated;
    if (events)
        generated = events->onGenerate.Subscribe([this](Chip& made) {
            const auto chip = std::dynamic_pointer_cast<Chip>(made.shared_from_this());
            chips.push_back(chip);
            chip->StartSimulation();
        });

    // The generators make a pass at most once every 0.1 s of board time, and gravity goes on for
    // as long as they make chips or something can still fall.
    bool gravity = false;
    float lastGeneration = 0;
    for (;;) {
        const float now = owner->Time().AbsoluteTime();
        // A pass that makes chips at 2.0 s puts the next one off to 2.1 s. One that makes none
        // leaves lastGeneration alone, so the generators are asked again in the next step while
        // some chip can still fall. The loop ends only on an empty pass with nothing left to fall.
        if (now >= lastGeneration + .1f) {
            if (generator && generator->Generate())
                lastGeneration = now;
            else if (!AnyChipCanFall())
                break;
        }
        // Set only when a step is really spent: if the first pass finds the board still, the loop
        // breaks before this and no Gravity reactions are filled.
        gravity = true;
        co_yield NextStep;
    }
    generated.Cancel();
    for (const auto& chip : chips)
        chip->StopSimulation();

    while (AnyChipSimulates())
        co_yield NextStep;
    if (gravity)
        Reactions::Get(*RequireField())->Fill(Reaction::Type::Gravity);
    owner->NextTask<MatchingTask>();
}

namespace {

// Closes the pool on every way out of the matching task.
struct PoolCloser {
    ~PoolCloser() {
        if (pool && pool->IsOpen())
            pool->Dispose();
    }
    std::shared_ptr<MatchingPool> pool;
};

} // namespace

Routine MatchingTask::Logic() {
    const auto owner = Gameplay();
    if (!owner || !GetField())
        co_return;
    // Taken only once it is open: a pool that someone else holds open stays theirs to close.
    const auto pool = MatchingPool::Get(*Context());
    pool->Open();
    const PoolCloser closer{pool};
    co_yield owner->Matching();
    // What Matching started may outlast it, so IsDirty is read only after this wait, and before
    // the closer disposes of the pool.
    co_yield pool->Wait();
    if (pool->IsDirty()) {
        Reactions::Get(*RequireField())->Fill(Reaction::Type::Match);
        owner->NextTask<GravityTask>();
    } else {
        owner->NextTask<ReactionTask>();
    }
}

Routine ReactionTask::Logic() {
    const auto owner = Gameplay();
    if (!owner || !GetField())
        co_return;
    const auto reactions = Reactions::Get(*RequireField());
    for (;;) {
        if (reactions->reactors.empty()) {
            // Appended rather than put in front, so work that is already queued runs before the
            // wait.
            owner->NewTask<WaitTask>();
            co_return;
        }
        auto result = Reactor::Result::CompleteToContinue;
        const Routine logic = reactions->reactors.front().Logic();
        while (logic.Step()) {
            const Yielded yielded = logic.Current();
            // Each yielded step is passed on to the processor; a Result among them is also
            // remembered, and the last one counts. A reactor that yields none ends as
            // CompleteToContinue.
            if (const auto* given = std::any_cast<Reactor::Result>(&yielded.value))
                result = *given;
            co_yield yielded;
        }
        switch (result) {
        case Reactor::Result::CompleteToContinue:
            reactions->reactors.erase(reactions->reactors.begin());
            continue;
        case Reactor::Result::CompleteToGravity:
            reactions->reactors.erase(reactions->reactors.begin());
            owner->NextTask<GravityTask>();
            co_return;
        case Reactor::Result::GravityToRepeate:
            // The reactor stays in the list, so it can run again once gravity and matching have
            // led back to a ReactionTask.
            reactions->reactors.front().Reset();
            owner->NextTask<GravityTask>();
            co_return;
        }
    }
}

void WaitTask::OnCreate() {
    LevelGameplayInternalTask::OnCreate();
    // Subscribed once for the object's life, since OnCreate is not repeated when the object is
    // handed out again. The handler holds the task weakly, so it does not keep it alive.
    if (events)
        onStartTask =
            events->onStartTask.Subscribe([owner = weak_from_this()](LevelGameplayTask& task) {
                if (const auto self = std::static_pointer_cast<WaitTask>(owner.lock()))
                    self->OnStartTask(task);
            });
}

void WaitTask::OnStartTask(LevelGameplayTask& task) {
    if (!hintTriggered || &task == this)
        return;
    hintTriggered = false;
    if (const auto owner = Gameplay())
        owner->HideHint();
}

Routine WaitTask::Logic() {
    const auto owner = Gameplay();
    if (!owner || !GetField())
        co_return;
    co_yield Page::WaitAnimation();

    if (owner->IsLevelComplete()) {
        co_yield AfterWin();
        co_return;
    }
    // Goals are checked before failure, so a last move that reaches them wins even if AllowToMove
    // is false by now.
    if (owner->AreGoalsComplete()) {
        if (events)
            events->onAllGoalsAreReached.Raise();
        owner->NextTask<LevelCompleteTask>();
        co_return;
    }
    if (owner->IsGoalFailed() || !owner->AllowToMove()) {
        owner->SetFailReason(LevelGameplay::FailReason::Context);
        owner->NextTask<LevelFailedTask>();
        co_return;
    }
    co_yield owner->DoExternalTasks();

    if (owner->GetNextTask())
        co_return;
    if (owner->IsThereAnyPotentialTurns()) {
        co_yield WaitForMove();
        co_return;
    }
    if (owner->Shuffle(false)) {
        co_yield RequireField()->Feedback(owner->shuffleText);
        owner->NextTask<GravityTask>();
        co_return;
    }
    owner->SetFailReason(LevelGameplay::FailReason::Shuffle);
    if (events)
        events->onShuffleIsNotPossible.Raise();
    owner->NextTask<LevelFailedTask>();
}

Routine WaitTask::WaitForMove() {
    const auto owner = Gameplay();
    waitMove = true;
    if (events)
        events->onStartWaitingNextMove.Raise();
    Reactions::Get(*RequireField())->Fill(Reaction::Type::Move);
    if (owner->hintDelay > 0)
        RequireField()->coroutine.Run(ShowHintBase());
    if (events)
        onMoveSuccess = events->onMoveSuccess.Subscribe([this] { waitMove = false; });
    owner->SetState(LevelGameplay::State::WaitTurn, true);

    while (waitMove && !owner->GetNextTask()) {
        // WaitTurn is lowered while external tasks are served, so IsWaitingForPlayerTurn does not
        // report a turn while someone else holds the board.
        if (owner->HasExternalTasks()) {
            owner->SetState(LevelGameplay::State::WaitTurn, false);
            co_yield owner->DoExternalTasks();
            owner->SetState(LevelGameplay::State::WaitTurn, true);
        } else {
            co_yield NextStep;
        }
    }
    owner->SetState(LevelGameplay::State::WaitTurn, false);
    onMoveSuccess.Cancel();
    // However the wait ended, it is over: a hint that is still due must not show in mid-cascade.
    waitMove = false;
    // The loop ends by a move or by a queued task. Queued work goes first as it is; matching is
    // added only when the queue is empty, which means that a move ended the wait.
    if (!owner->GetNextTask())
        owner->NewTask<MatchingTask>();
}

// The wait of a won level ends only for queued work. If an external task queues a MatchingTask,
// this returns, the cascade runs, and the WaitTask at its end comes back here through
// IsLevelComplete.
Routine WaitTask::AfterWin() {
    const auto owner = Gameplay();
    for (;;) {
        if (owner->GetNextTask())
            co_return;
        if (Routine external = owner->DoExternalTasks())
            co_yield external;
        else
            co_yield NextStep;
    }
}

Routine WaitTask::ShowHintBase() {
    const auto owner = Gameplay();
    if (!owner || owner->hintDelay <= 0)
        co_return;
    // With hintDelay 10 and a start at 42 s the hint is due at 52 s. If a locker is listed at that
    // moment, this wait gets no hint at all; it is not put off.
    const float due = owner->Time().AbsoluteTime() + owner->hintDelay;
    while (owner->Time().AbsoluteTime() < due) {
        if (!waitMove)
            co_return;
        co_yield NextStep;
    }
    if (!waitMove)
        co_return;
    if (owner->hintLockers.empty()) {
        hintTriggered = true;
        owner->ShowHint();
    }
}

Routine LevelCompleteTask::Logic() {
    const auto owner = Gameplay();
    if (!owner || owner->IsLevelComplete())
        co_return;
    // A level of two boards gives its life back on the first board's goals, and locks it again as
    // the second comes.
    if (const auto lives = Integration::Get<LifeSystem>())
        lives->UnlockLife();
    // Set before the events, so their handlers already see the level as complete, and the WaitTask
    // queued last takes its AfterWin branch.
    owner->SetState(LevelGameplay::State::LevelComplete, true);
    if (events) {
        events->onLevelComplete.Raise();
        events->onLevelEnd.Raise();
    }
    owner->NextTask<WaitTask>();
}

Routine LevelFailedTask::Logic() {
    const auto owner = Gameplay();
    if (!owner || owner->IsLevelComplete() || owner->IsLevelFailed())
        co_return;
    if (const auto lives = Integration::Get<LifeSystem>())
        lives->BurnLife();
    owner->SetState(LevelGameplay::State::LevelFailed, true);
    if (events) {
        events->onLevelFailed.Raise();
        events->onLevelEnd.Raise();
    }
    if (owner->Animator())
        owner->Animator()->PlaySound("Failed");
}

} // namespace KMatchThree::inline Core
