/*
 * Reads swipes and taps for a swapping board and turns them into swaps, selections and bomb
 * activations. Each finger has its own TouchToSwap, whose routine advances one step per touch
 * update and ends in a swap or hands a tap to TouchClickLogic. That second routine works on the
 * shared selection in the board's slots: a first tap selects, and the next one activates, swaps or
 * selects anew. Level events maintain moveCounted, which together with the other locks holds taps
 * back while a move is being resolved.
 */
#include "game/gameplay/match_three_gameplay.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/controls/touch_control.h"
#include "framework/debug/debug_panel.h"
#include "framework/spaces/space.h"
#include "framework/spaces/space_object.h"
#include "framework/storage/object_list.h"
#include "game/board/field.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slots.h"
#include "game/content/bomb.h"
#include "game/content/chip.h"
#include "game/content/chip_mix.h"
#include "game/gameplay/color_bakes.h"
#include "game/gameplay/gameplay_tasks.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace KMatchThree::inline Core {
namespace {

// Half a cell: a finger that has gone further from its slot's centre swipes.
constexpr float swipeThreshold = .35f;
// A touch picks the nearest slot within one cell.
constexpr float slotReach = Slot::Offset;
constexpr float degreesPerRadian = 57.29578f;
// An exact diagonal belongs to the earlier side; rounding must not hand it to the later one.
constexpr float swipeAngleSlack = 1e-3f;

// The angle in degrees, from 0 to 180, whatever the order of the two vectors. A vector of almost
// no length has no direction and gives 0.
float AngleBetween(Vector2 a, Vector2 b) {
    const float lengths = std::sqrt(a.x * a.x + a.y * a.y) * std::sqrt(b.x * b.x + b.y * b.y);
    if (lengths < 1e-15f)
        return 0;
    // Rounding can carry the cosine of parallel vectors just past 1, where acos returns NaN; the
    // clamp prevents that.
    return std::acos(std::clamp((a.x * b.x + a.y * b.y) / lengths, -1.f, 1.f)) * degreesPerRadian;
}

// Shows a chip pressed under a finger for as long as it lives, so that a touch is answered at
// once although a swipe is told from a tap only later. It is a look alone: only the scale of the
// chip's body changes, which nothing of the game reads and the chip's clips leave alone.
class ChipPress {
public:
    // The chip must not be null, but it may have no body; then nothing is scaled here or restored
    // later.
    explicit ChipPress(const std::shared_ptr<Chip>& pressed)
        : chip(pressed), body(pressed->Body().ToHandle()) {
        if (!body)
            return;
        // The scale is saved before the change and the press is relative to it, so a body that is
        // already scaled returns to its own size.
        rest = body->Object().LocalScale();
        body->Object().SetLocalScale(rest * Vector3(1.08f, .9f, 1));
    }
    ~ChipPress() {
        // A body that went back to the pool may show another chip by now.
        const auto live = chip.lock();
        if (body && live && live->Body().ToHandle() == body)
            body->Object().SetLocalScale(rest);
    }
    // A copy would restore the scale a second time when it is destroyed, perhaps after another
    // press has begun.
    ChipPress(const ChipPress&) = delete;
    ChipPress& operator=(const ChipPress&) = delete;

private:
    // Held weakly, so that a resting finger does not keep a chip alive after it leaves the board.
    std::weak_ptr<Chip> chip;
    Handle<SpaceObject> body;
    Vector3 rest{1};
};

} // namespace

// The gameplay stores its trackers, so a strong pointer back to it would form a cycle that never
// frees either.
MatchThreeGameplay::TouchToSwap::TouchToSwap(const std::shared_ptr<MatchThreeGameplay>& owner)
    : gameplay(owner) {
    logic = ControlLogic();
}

void MatchThreeGameplay::TouchToSwap::OnTouch(const TouchStory& story) {
    // The routine reads the touch from this member whenever it resumes, so the story must be
    // stored before the step.
    touch = story;
    if (logic)
        std::ignore = logic.Step();
}

// Fixes the slot under the finger at its first step, then waits for a release or a swipe. The
// first of the two ends the routine, so one touch causes one action at most.
Routine MatchThreeGameplay::TouchToSwap::ControlLogic() {
    std::shared_ptr<Slot> first;
    std::optional<ChipPress> press;
    {
        // The block ends the life of this strong pointer before the routine can suspend. Otherwise
        // a waiting tracker would keep the gameplay alive; the loop below locks it afresh for the
        // same reason.
        const auto owner = gameplay.lock();
        if (!owner || !owner->IsAlive())
            co_return;
        first = owner->SlotAt(touch.currentWorldPosition);
        if (!first)
            co_return;
        // The pressed look appears only when the player may move. Tracking goes on without it, so
        // a finger put down earlier is still followed.
        if (owner->IsWaitingForPlayerTurn() && !owner->IsLevelComplete())
            if (const auto chip = std::dynamic_pointer_cast<Chip>(first->GetCurrentContent()))
                press.emplace(chip);
    }
    for (;;) {
        {
            const auto owner = gameplay.lock();
            const auto home = owner ? owner->GetSpace() : nullptr;
            if (!home)
                co_return;
            // Measured from the centre of the slot and not from the point where the finger came
            // down, so the same threshold applies wherever in the slot the touch began.
            const Vector2 offset =
                home->clickables.GetPoint(touch.currentWorldPosition) - first->Position();
            // The chip gets its scale back before a tap acts on it.
            if (touch.IsComplete())
                press.reset();
            // Tested before the distance, so a release over the first slot is a tap even when the
            // finger is beyond the swipe threshold.
            if (touch.IsComplete() && owner->SlotAt(touch.currentWorldPosition) == first) {
                // The click logic may last for many frames, while this routine is stepped only by
                // touches and is about to end, so the board runs it.
                if (const auto board = owner->GetField())
                    std::ignore = board->coroutine.Run(owner->TouchClickLogic(touch));
                co_return;
            }
            // Squares are compared to save a root. An offset of (.3, .2) gives .13 against .1225
            // and counts as a swipe.
            if (offset.x * offset.x + offset.y * offset.y > swipeThreshold * swipeThreshold) {
                press.reset();
                for (const Side side : Sides::straight)
                    if (AngleBetween(offset, Sides::ToVector2(side)) <= 45 + swipeAngleSlack) {
                        owner->SwapByPlayer(first, side);
                        break;
                    }
                co_return;
            }
        }
        // Sleeps until OnTouch steps the routine with the next update of this finger.
        co_yield NextStep;
    }
}

std::unique_ptr<ColorBake> MatchThreeGameplay::GetColorBake() {
    return std::make_unique<MatchThreeColorBake>();
}

void MatchThreeGameplay::OnAddToSpace(Space& space) {
    LevelGameplay::OnAddToSpace(space);
    const auto hub = Events();
    if (!hub)
        return;
    const std::weak_ptr<GameEntity> owner = weak_from_this();
    onStartTask = hub->onStartTask.Subscribe([owner](LevelGameplayTask& task) {
        if (const auto self = std::static_pointer_cast<MatchThreeGameplay>(owner.lock()))
            self->OnStartTask(task);
    });
    // Set when a move succeeds and cleared when waiting for the next move begins. Between the two,
    // IsInputLocked refuses taps.
    onMoveSuccess = hub->onMoveSuccess.Subscribe([owner] {
        if (const auto self = std::static_pointer_cast<MatchThreeGameplay>(owner.lock()))
            self->moveCounted = true;
    });
    onStartWaitingNextMove = hub->onStartWaitingNextMove.Subscribe([owner] {
        if (const auto self = std::static_pointer_cast<MatchThreeGameplay>(owner.lock()))
            self->moveCounted = false;
    });
}

// Cancels all three subscriptions, so a gameplay off its space no longer reacts to the level's
// events.
void MatchThreeGameplay::OnRemoveFromSpace(Space& space) {
    LevelGameplay::OnRemoveFromSpace(space);
    onStartTask.Cancel();
    onMoveSuccess.Cancel();
    onStartWaitingNextMove.Cancel();
}

void MatchThreeGameplay::Serialize(Writer& writer) const {
    LevelGameplay::Serialize(writer);
    // The stored key differs from the name of the field. Deserialize reads the same key, so the
    // two must change together.
    writer.Write("squares", squaresMatch);
    writer.Write("swapDuration", swapDuration);
    writer.Write("swapOffset", swapOffset);
    writer.Write("swapBouncing", swapBouncing);
    writer.Write("matchBouncing", matchBouncing);
    writer.Write("selectBouncing", selectBouncing);
    writer.Write("combinations", combinations);
    writer.Write("mixes", mixes);
}

void MatchThreeGameplay::Deserialize(const Reader& reader) {
    LevelGameplay::Deserialize(reader);
    reader.Read("squares", squaresMatch);
    reader.Read("swapDuration", swapDuration);
    reader.Read("swapOffset", swapOffset);
    reader.Read("swapBouncing", swapBouncing);
    reader.Read("matchBouncing", matchBouncing);
    reader.Read("selectBouncing", selectBouncing);
    combinations = ReadObjects<Combination>(reader, "combinations");
    mixes = ReadObjects<ChipMixRecipe>(reader, "mixes");
}

void MatchThreeGameplay::SetupControl(TouchControl& touchControl) {
    const std::weak_ptr<GameEntity> owner = weak_from_this();
    // Builds a callback that locks the weak pointer for the length of the call. A touch that
    // arrives after the gameplay has gone is ignored.
    const auto handler = [owner](void (MatchThreeGameplay::*handle)(const TouchStory&)) {
        return [owner, handle](const TouchStory& touch) {
            if (const auto self = std::static_pointer_cast<MatchThreeGameplay>(owner.lock()))
                (self.get()->*handle)(touch);
        };
    };
    onTouchBegin = touchControl.onTouchBegin.Subscribe(handler(&MatchThreeGameplay::OnTouchBegin));
    onTouch = touchControl.onTouch.Subscribe(handler(&MatchThreeGameplay::OnTouch));
    onTouchEnd = touchControl.onTouchEnd.Subscribe(handler(&MatchThreeGameplay::OnTouchEnd));
}

void MatchThreeGameplay::ClearControl(TouchControl& /*touchControl*/) {
    onTouchBegin.Cancel();
    onTouch.Cancel();
    onTouchEnd.Cancel();
}

// Each new wait starts without a selection, so a slot chosen before the last move cannot take part
// in the next one.
void MatchThreeGameplay::OnStartTask(LevelGameplayTask& task) {
    if (dynamic_cast<WaitTask*>(&task))
        if (const auto set = GetSlots())
            set->ClearSelection();
}

void MatchThreeGameplay::OnTouchBegin(const TouchStory& touch) {
    // Replaces any earlier tracker of the finger; it is first stepped by the touch's update.
    touchToSwap[touch.fingerId] = std::make_shared<TouchToSwap>(
        std::static_pointer_cast<MatchThreeGameplay>(shared_from_this()));
}

void MatchThreeGameplay::OnTouch(const TouchStory& touch) {
    // A tracker may replace itself while it is stepped, so it is held for the step.
    const auto found = touchToSwap.find(touch.fingerId);
    // A finger whose beginning was not seen here has no tracker, and its updates are dropped.
    if (found == touchToSwap.end())
        return;
    const std::shared_ptr<TouchToSwap> tracker = found->second;
    tracker->OnTouch(touch);
}

// The release is one more update for the tracker, which tells it apart by the touch being
// complete.
void MatchThreeGameplay::OnTouchEnd(const TouchStory& touch) {
    OnTouch(touch);
}

// Looks up what the first selected slot holds now. The result is null if nothing is selected or if
// the slot no longer holds a chip.
std::shared_ptr<Chip> MatchThreeGameplay::SelectedChip() const {
    const auto set = GetSlots();
    if (!set || set->selection.empty() || !set->selection.front())
        return nullptr;
    return std::dynamic_pointer_cast<Chip>(set->selection.front()->GetCurrentContent());
}

std::shared_ptr<Slot> MatchThreeGameplay::SlotAt(Vector2 worldPoint) const {
    const auto home = GetSpace();
    return home ? home->clickables.Cast<Slot>(worldPoint, slotReach) : nullptr;
}

// True while a swap runs, while a counted move is being resolved, or while a task is queued or
// running from outside. It does not cover the wait for the player's turn, which TouchClickLogic
// tests separately.
bool MatchThreeGameplay::IsInputLocked() const {
    return swapping || moveCounted || GetNextTask() != nullptr || HasExternalTasks();
}

// Takes the touch by value, because the routine can outlast the handler that started it.
Routine MatchThreeGameplay::TouchClickLogic(TouchStory touch) {
    if (IsLevelComplete() || !IsWaitingForPlayerTurn() || IsInputLocked())
        co_return;
    const auto slot = SlotAt(touch.currentWorldPosition);
    // The slot can be null here. It is dereferenced further down only after TurnBlocker has let it
    // through.
    const std::shared_ptr<Slot> tapped[] = {slot};
    if (TurnBlocker(tapped))
        co_return;
    const auto set = GetSlots();
    if (const auto selected = SelectedChip()) {
        // Copied before the selection is cleared, since the swap below still needs the slot.
        const auto selectedSlot = set->selection.front();
        set->ClearSelection();
        // A second tap on the chip that is already selected activates it instead of selecting it
        // again. The turn is handed over as a callback and is not reported here.
        if (slot->GetCurrentContent() == selected) {
            std::vector<std::shared_ptr<Slot>> slots{slot};
            co_yield ActivateByPlayer(
                BombActivationType::DoubleTap, [this] { OnNextTurn(); }, std::move(slots));
            co_return;
        }
        // A selection at (2, 3) swaps with a tap at (3, 3), whose distance is 1. A tap at (3, 4)
        // has distance 2 and falls through to become the new selection.
        if (slot->coordinate.FourSideDistanceTo(selectedSlot->coordinate) == 1) {
            SwapByPlayer(selectedSlot, slot);
            co_return;
        }
    }
    set->Select(slot);
    if (const auto board = GetField())
        board->Explode(slot->Position(), selectBouncing);
}

// Entry for a tap that comes without a tracker; the board runs the same logic, and without a board
// nothing happens.
void MatchThreeGameplay::TouchClick(TouchStory touch) {
    if (const auto board = GetField())
        std::ignore = board->coroutine.Run(TouchClickLogic(std::move(touch)));
}

void MatchThreeGameplay::OnDebugPipeline() {
    LevelGameplay::OnDebugPipeline();
    DebugPanel::Log("Swapping", "Gameplay", swapping);
}

void MatchThreeGameplay::Combination::Serialize(Writer& writer) const {
    writer.Write("bomb", bomb);
    // The type is stored under a key of its own, ctype, which Deserialize must match.
    writer.Write("count", count);
    writer.Write("ctype", type);
}

void MatchThreeGameplay::Combination::Deserialize(const Reader& reader) {
    reader.Read("bomb", bomb);
    reader.Read("count", count);
    reader.Read("ctype", type);
}

} // namespace KMatchThree::inline Core
