#pragma once

#include "engine/core/event.h"
#include "framework/localization/localized_text.h"
#include "framework/routines/coroutine_core.h"
#include "game/board/level_content.h"
#include "game/board/slot_content.h"
#include "game/gameplay/external_task.h"
#include "game/gameplay/gameplay_task.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kovalt::inline Controls {
class TouchControl;
}

namespace Kovalt::inline Spaces {
class CameraOperator;
}

namespace KMatchThree::inline Core {

class Chip;
class ColorBake;
class ItemColorPalette;
class Score;
class Slots;

// The base of the three gameplay modes, of which a board holds one. It owns the board's turn loop,
// and keeps the state flags, the turn and match counters and the hint timing around it.
class LevelGameplay : public LevelContent, public ILocalized {
public:
    enum class State : int {
        Default = 0,
        Playing = 1,
        WaitTurn = 2,
        LevelComplete = 4,
        LevelFailed = 8,
        GoalsComplete = 16,
    };

    enum class FailReason : int { Shuffle = 0, Context = 1 };

    const Type& GetContentBaseType() const override;
    // Those of the shuffle text, then those of the shuffle's fail reason.
    std::vector<std::string> GetLocalizationKeys() const override;

    // The mode's choice of the colours that the level leaves open, made as the gameplay joins the
    // board. None leaves the level's colours as they stand.
    virtual std::unique_ptr<ColorBake> GetColorBake() = 0;
    // The mode's resolution of matches, run while the matching pool is open.
    virtual Routine Matching() = 0;
    virtual void OnDebugPipeline() {}
    virtual void ShowHint() {}
    virtual void HideHint() {}
    // Whether the player has a move.
    virtual bool IsThereAnyPotentialTurns() = 0;
    // Whether the board holds a match that needs no move.
    virtual bool IsThereAnySolutions() = 0;

    State GetState() const { return state; }
    void SetState(State value) { state = value; }
    void SetState(State flags, bool value);
    bool IsPlaying() const;
    bool IsWaitingForPlayerTurn() const;
    bool IsLevelComplete() const;
    bool IsLevelFailed() const;

    int Turns() const { return turns; }
    // Counts a move, and nothing else.
    void NextTurn() { ++turns; }

    std::shared_ptr<Slots> GetSlots() const { return slots; }
    const std::shared_ptr<ItemColorPalette>& ColorPalette() const { return colorPalette; }

    // Takes its own stream from the board's generator, colours the level, creates the slot set and
    // takes the palette.
    void OnAddToSpace(Space& space) override;
    // Lets go of the touch control first.
    void OnRemoveFromSpace(Space& space) override;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::string scoreEffect;
    std::string slotRenderer;
    std::string slotHighlighter;
    // Every resolved match adds 1 before it hits; contents that it makes are born with the value.
    int matchDate = 0;
    // How a cell without a slot acts on a falling line.
    BlockingType nullSlotBlockingType = BlockingType::Obstacle;
    LocalizedText shuffleText;
    LocalizedText shuffleFailReason;
    // Seconds of board time from the start of a wait to the hint; none at 0 or less.
    float hintDelay = 10;
    // While one is listed no hint is shown, and no shuffle is made.
    std::vector<std::weak_ptr<const void>> hintLockers;
    std::vector<std::weak_ptr<const void>> shuffleLockers;
    // Raised after every accepted move, once the move is counted.
    Event<> onNextTurn;

    // The turn loop: the queue of internal tasks, the external tasks and the level checks.
    using Task = LevelGameplayTask;
    using InternalTask = LevelGameplayInternalTask;

    // A task object of the class: one that has run before when there is one, else a new one.
    template <std::derived_from<Task> T>
    std::shared_ptr<T> EmitTask();
    // Appends one to the queue.
    template <std::derived_from<InternalTask> T>
    void NewTask() {
        internalTasks.push_back(EmitTask<T>());
    }
    // Puts one in front of everything queued.
    template <std::derived_from<InternalTask> T>
    void NextTask() {
        internalTasks.insert(internalTasks.begin(), EmitTask<T>());
    }
    // The task that runs next, or null.
    std::shared_ptr<Task> GetNextTask() const;
    std::shared_ptr<Task> GetCurrentTask() const { return currentTask; }
    // Ends in the first step in which the running task is a T that the filter accepts.
    template <std::derived_from<Task> T>
    Routine WaitForTask(std::function<bool(T&)> filter = {});

    // Requests exclusive access to the board between turns.
    std::shared_ptr<ExternalTask> NewExternalTask();
    // Grants the requested tasks one at a time, in request order; null when none is granted now.
    Routine DoExternalTasks();
    // Whether a requested task may be granted now.
    bool HasExternalTasks() const;
    // False while the mode must not let anyone act on the board, even between turns.
    virtual bool AllowExternalTasks() const { return true; }

    // Starts the task processor on the board's core, once.
    void Start();
    // Counts one accepted move: the counter, the event, the limitations and the handler.
    void OnNextTurn();

    // Whether every limitation of the level allows a further move.
    bool AllowToMove() const;
    // Once true, true for good. A level without goals is complete once no move is allowed.
    bool AreGoalsComplete();
    bool IsGoalFailed() const;
    // Writes the reason of the loss into the labels that show it.
    void SetFailReason(FailReason reason);

    // Shuffles the board's plain coloured chips until the board has a move and no ready match.
    bool Shuffle(bool immediate);
    // False, with everything back where it was, when no arrangement of the chips helps.
    bool Shuffle(std::vector<std::shared_ptr<Chip>> chips, bool immediate);

    // Binds the touch control of the level's camera operator, when there is one or once it comes.
    void SetupControl();
    void ClearControl();
    // The mode's touch handlers.
    virtual void SetupControl(TouchControl& /*touchControl*/) {}
    virtual void ClearControl(TouchControl& /*touchControl*/) {}

    // The steps of joining and leaving the board that belong to the turn loop: the score, the
    // debug routine and the touch control.
    void JoinTurnLoop();
    void LeaveTurnLoop();

    const std::shared_ptr<Score>& GetScore() const { return score; }
    const std::vector<std::shared_ptr<Task>>& InternalTasks() const { return internalTasks; }
    const std::vector<std::shared_ptr<ExternalTask>>& ExternalTasks() const {
        return externalTasks;
    }

private:
    static Routine TaskProcessor(std::weak_ptr<LevelGameplay> owner);
    static Routine DebugPipeline(std::weak_ptr<LevelGameplay> owner);
    void BindControl(const CameraOperator& cameraOperator);
    static Routine BindControl(std::weak_ptr<LevelGameplay> owner,
                               std::weak_ptr<CameraOperator> cameraOperator);
    Routine ExternalTaskProcessor();

    std::shared_ptr<Score> score;
    std::shared_ptr<TouchControl> control;
    RunningRoutine taskProcessor;
    std::vector<std::shared_ptr<Task>> completeTasks;
    std::vector<std::shared_ptr<Task>> internalTasks;
    std::vector<std::shared_ptr<ExternalTask>> externalTasks;
    std::shared_ptr<Task> currentTask;

protected:
    LevelGameplay() = default;

private:
    std::shared_ptr<ItemColorPalette> colorPalette;
    std::shared_ptr<Slots> slots;
    int turns = 0;
    State state = State::Default;
};

template <std::derived_from<LevelGameplayTask> T>
std::shared_ptr<T> LevelGameplay::EmitTask() {
    for (auto it = completeTasks.begin(); it != completeTasks.end(); ++it)
        if (auto reused = std::dynamic_pointer_cast<T>(*it)) {
            completeTasks.erase(it);
            return reused;
        }
    auto task = std::make_shared<T>();
    task->gameplay = std::dynamic_pointer_cast<LevelGameplay>(shared_from_this());
    task->field = GetField();
    task->OnCreate();
    return task;
}

template <std::derived_from<LevelGameplayTask> T>
Routine LevelGameplay::WaitForTask(std::function<bool(T&)> filter) {
    for (;;) {
        if (const auto task = std::dynamic_pointer_cast<T>(currentTask))
            if (!filter || filter(*task))
                co_return;
        co_yield NextStep;
    }
}

} // namespace KMatchThree::inline Core
