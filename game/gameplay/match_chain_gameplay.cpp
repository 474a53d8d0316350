/*
 * Turns one finger's drag into a path of slots and hands the released path to the matching task.
 * Touch begin opens the path, each later touch adds at most one slot or takes the last one off,
 * and touch end marks the path released and queues MatchingTask. The slots live in the selection
 * of the board's Slots, while stackFilling, released and stackColor hold the rest of the path's
 * state, so they must be kept in step.
 */
#include "game/gameplay/match_chain_gameplay.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/log.h"
#include "engine/drawing/sprite.h"
#include "engine/scene/scene_object.h"
#include "framework/bodies/asset_manager.h"
#include "framework/controls/touch_control.h"
#include "framework/shapes/k_line_2d.h"
#include "framework/spaces/space.h"
#include "framework/storage/object_list.h"
#include "game/board/field.h"
#include "game/board/item_color_palette.h"
#include "game/board/slot.h"
#include "game/board/slots.h"
#include "game/content/bomb.h"
#include "game/content/chip.h"
#include "game/content/chip_mix.h"
#include "game/gameplay/color_bakes.h"
#include "game/gameplay/gameplay_tasks.h"

#include <algorithm>
#include <cmath>

namespace KMatchThree::inline Core {
namespace {

// One cell in board units: the reach of a touch, and how far ahead of the path a fast finger is
// probed.
constexpr float cellReach = Slot::Offset;

// The colour of the slot's current content alone: a chip under a block is out of reach.
ItemColorInfo CurrentColour(const Slot& slot) {
    const auto current = slot.GetCurrentContent();
    return current && dynamic_cast<const IColored*>(current.get()) ? current->ColorInfo()
                                                                   : ItemColorInfo::None;
}

// Null for an empty slot as well as for content without an overlay. The raw pointer does not keep
// the content alive, so use it at once and do not store it.
IContentWithOverlay* OverlayOf(const Slot& slot) {
    return dynamic_cast<IContentWithOverlay*>(slot.GetCurrentContent().get());
}

} // namespace

std::unique_ptr<ColorBake> MatchChainGameplay::GetColorBake() {
    return std::make_unique<LazyColorBake>();
}

void MatchChainGameplay::OnAddToSpace(Space& space) {
    LevelGameplay::OnAddToSpace(space);
    if (!lineName.empty())
        line = AssetManager::Create<KLine2D>(lineName);
    // The path's points are slot positions, which are in board units.
    if (const auto board = GetField(); line && board && board->Root()) {
        SceneObject& object = line->Object();
        // With no offset, rotation or scale of its own under the root, the line shares the board's
        // coordinates, so UpdateStackLine can pass slot positions on unconverted.
        object.SetParent(board->Root().Get());
        object.SetLocalPosition({});
        object.SetLocalRotation({1, 0, 0, 0});
        object.SetLocalScale({1, 1, 1});
        line->Clear();
    }
}

void MatchChainGameplay::OnRemoveFromSpace(Space& space) {
    LevelGameplay::OnRemoveFromSpace(space);
    if (line)
        line->Object().Destroy();
    line = {};
}

void MatchChainGameplay::Serialize(Writer& writer) const {
    LevelGameplay::Serialize(writer);
    writer.Write("line", lineName);
    writer.Write("selectBouncing", selectBouncing);
    writer.Write("unselectBouncing", unselectBouncing);
    writer.Write("combinations", combinations);
    writer.Write("mixes", mixes);
}

// Reads the keys that Serialize writes, so a key renamed in one must be renamed in the other. The
// lookups skip null entries in either list.
void MatchChainGameplay::Deserialize(const Reader& reader) {
    LevelGameplay::Deserialize(reader);
    reader.Read("line", lineName);
    reader.Read("selectBouncing", selectBouncing);
    reader.Read("unselectBouncing", unselectBouncing);
    combinations = ReadObjects<Combination>(reader, "combinations");
    mixes = ReadObjects<ChipMixRecipe>(reader, "mixes");
}

void MatchChainGameplay::SetupControl(TouchControl& touchControl) {
    // The handlers hold the mode weakly: a subscription does not keep it alive, and a touch that
    // comes after its end does nothing.
    const std::weak_ptr<GameEntity> owner = weak_from_this();
    const auto handler = [owner](void (MatchChainGameplay::*handle)(const TouchStory&)) {
        return [owner, handle](const TouchStory& touch) {
            if (const auto self = std::static_pointer_cast<MatchChainGameplay>(owner.lock()))
                (self.get()->*handle)(touch);
        };
    };
    onTouchBegin = touchControl.onTouchBegin.Subscribe(handler(&MatchChainGameplay::OnTouchBegin));
    onTouch = touchControl.onTouch.Subscribe(handler(&MatchChainGameplay::OnTouch));
    onTouchEnd = touchControl.onTouchEnd.Subscribe(handler(&MatchChainGameplay::OnTouchEnd));
}

void MatchChainGameplay::ClearControl(TouchControl& /*touchControl*/) {
    onTouchBegin.Cancel();
    onTouch.Cancel();
    onTouchEnd.Cancel();
}

std::shared_ptr<Slot> MatchChainGameplay::GetSlot(Vector2 worldPoint) const {
    const auto home = GetSpace();
    return home ? home->clickables.Cast<Slot>(worldPoint, cellReach) : nullptr;
}

// Opens the path without adding a slot: the slot under the finger only decides whether the touch
// counts, and joins later through OnTouch and SelectSlot.
void MatchChainGameplay::OnTouchBegin(const TouchStory& touch) {
    // A released path waits for its matching; the board is no longer the player's.
    if (touch.isOverUI || !IsPlaying() || !IsWaitingForPlayerTurn() || IsLevelComplete() ||
        released || GetNextTask() || !GetSlot(touch.currentWorldPosition))
        return;
    // Another finger's path, or one still unreleased, gives way to the new one.
    ClearOverlays();
    if (const auto set = GetSlots())
        set->ClearSelection();
    stackFilling = true;
    stackColor = ItemColorInfo::Unknown;
    if (line)
        line->Clear();
    // One watcher is enough. If a new touch replaces an unreleased path, stackFilling stays true,
    // so the routine already running goes on to guard the new path.
    if (!waitWatch.IsRunning())
        if (const auto board = GetField())
            waitWatch = board->coroutine.Run(
                WatchWait(std::static_pointer_cast<MatchChainGameplay>(shared_from_this())));
    onStartFillingStack();
}

void MatchChainGameplay::OnTouch(const TouchStory& touch) {
    if (!stackFilling || released || touch.isOverUI)
        return;
    const auto board = GetField();
    const auto home = GetSpace();
    if (!board || !board->Root() || !home)
        return;
    // In board units: a fast finger is probed one cell from the end of the path, towards it.
    Vector2 point = home->clickables.GetPoint(touch.currentWorldPosition);
    const auto& path = SelectedSlots();
    if (!path.empty()) {
        const Vector2 end = path.back()->Position();
        const Vector2 offset = point - end;
        const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
        // With the finger 2.5 cells from the end of the path, the offset is scaled by 1 / 2.5 and
        // the probe lands exactly one cell away. A call adds one slot at most, so the path catches
        // up with a fast finger over the calls that follow.
        if (distance > cellReach)
            point = end + offset * (cellReach / distance);
    }
    const Vector3 world = board->Root()->TransformPoint({point.x, point.y, 0});
    if (const auto slot = GetSlot({world.x, world.y}))
        SelectSlot(slot);
}

void MatchChainGameplay::OnTouchEnd(const TouchStory& /*touch*/) {
    // The touch's last position has come through OnTouch already.
    if (!stackFilling || released)
        return;
    // Set before the callback and the task, so that from here on the touch handlers and WatchWait
    // leave the path to Matching.
    released = true;
    if (SelectedSlots().size() >= 2 && Animator())
        Animator()->PlaySound("Release");
    onReleaseStack(SelectedSlots());
    // Queued for a path of one slot or none as well: Matching clears that without counting a move.
    NextTask<MatchingTask>();
}

// The reference is to the live selection, so it changes with every Select and Unselect. Code that
// takes slots off while looping over the path needs a copy, as in LineMatching.
const std::vector<std::shared_ptr<Slot>>& MatchChainGameplay::SelectedSlots() const {
    static const std::vector<std::shared_ptr<Slot>> none;
    const auto set = GetSlots();
    return set ? set->selection : none;
}

void MatchChainGameplay::SelectSlot(const std::shared_ptr<Slot>& slot) {
    const auto set = GetSlots();
    const auto board = GetField();
    if (!stackFilling || !slot || !set || !board)
        return;
    const auto& path = set->selection;
    if (path.empty()) {
        if (!CanExtend(path, slot))
            return;
        set->Select(slot);
        board->Explode(slot->Position(), selectBouncing);
        stackColor = CurrentColour(*slot);
        OnStackSizeChanged();
    } else {
        // A copy of the pointer: Unselect takes the element out of the vector while last is still
        // needed for its position.
        const auto last = path.back();
        if (CanExtend(path, slot)) {
            set->Select(slot);
            board->Explode(slot->Position(), selectBouncing);
            if (Animator())
                Animator()->PlaySound("Select");
            // Universal chips leave the path without a known colour, so universal, universal, red
            // turns the path red at its third slot.
            if (!stackColor.IsKnown())
                stackColor = CurrentColour(*slot);
            OnStackSizeChanged();
        } else if (path.size() > 1 && path[path.size() - 2] == slot) {
            // Going back to the slot before the last undoes one step: on a path A, B, C, touching
            // B takes C off, while touching A does nothing. The overlay goes first, because
            // ClearOverlays no longer reaches C once it has left the path.
            if (auto* const overlay = OverlayOf(*last))
                overlay->SetOverlay(nullptr);
            set->Unselect(last);
            board->Explode(last->Position(), unselectBouncing);
            // The slot taken off may be the one that gave the path its colour, so the colour is
            // found again from the slots that remain.
            stackColor = ItemColorInfo::Universal;
            for (const auto& kept : path)
                if (const ItemColorInfo own = CurrentColour(*kept);
                    own.type != ItemColor::Universal) {
                    stackColor = own;
                    break;
                }
            OnStackSizeChanged();
        }
        RepaintLine();
    }
    UpdateStackLine();
}

bool MatchChainGameplay::CanExtend(std::span<const std::shared_ptr<Slot>> path,
                                   const std::shared_ptr<Slot>& slot) const {
    // Uncoloured contents, empty slots and cells out of the player's reach never join a path.
    if (!slot || !CurrentColour(*slot).IsMatchableColor() || !slot->IsInteractable())
        return false;
    if (path.empty())
        return true;
    // The path never crosses itself, and a diagonal neighbour never extends it.
    const auto& last = path.back();
    const bool touchesEnd =
        std::ranges::any_of(Sides::straight, [&](Side side) { return (*slot)[side] == last; });
    if (!touchesEnd || std::ranges::find(path, slot) != path.end())
        return false;
    return Joins(path, *slot);
}

// Answers for colours and recipes alone. Reach, neighbourhood and repeats are left to CanExtend,
// so a true result does not mean that SelectSlot will take the slot.
bool MatchChainGameplay::CanBeSelected(const Slot& slot) const {
    return stackFilling && Joins(SelectedSlots(), slot);
}

bool MatchChainGameplay::Joins(std::span<const std::shared_ptr<Slot>> path,
                               const Slot& slot) const {
    // A recipe pair joins whatever its colours; after it, every chip must match both.
    if (path.size() == 1 && GetMixRecipe(path.front().get(), &slot))
        return true;
    // Tested against the whole path and not just its end, because a universal chip would bridge
    // two colours: in red, universal, blue, each neighbour matches the next, but blue fails
    // against red.
    const ItemColorInfo colour = CurrentColour(slot);
    return std::ranges::all_of(
        path, [colour](const auto& kept) { return colour.IsMatchWith(CurrentColour(*kept)); });
}

std::shared_ptr<ChipMixRecipe> MatchChainGameplay::GetMixRecipe(const Slot* a,
                                                                const Slot* b) const {
    const auto first = a ? a->GetCurrentContent() : nullptr;
    const auto second = b ? b->GetCurrentContent() : nullptr;
    if (!first || !second || first->ID().empty() || second->ID().empty())
        return nullptr;
    // The first recipe for the pair decides, even when it names no mix. The pair then counts as
    // ordinary chips, so Matching does not choose Mixing for a mix that cannot be made.
    for (const auto& recipe : mixes)
        if (recipe && recipe->Equals(first->ID(), second->ID())) {
            if (LevelContent::GetItem<ChipMix>(recipe->mix))
                return recipe;
            KDebug::Log::Warning("The chain mode's recipe of " + first->ID() + " and " +
                                 second->ID() + " names no mix of the catalogue: " + recipe->mix);
            return nullptr;
        }
    return nullptr;
}

std::shared_ptr<ChipMixRecipe> MatchChainGameplay::GetSelectedMixRecipe() const {
    const auto& path = SelectedSlots();
    return path.size() == 2 ? GetMixRecipe(path[0].get(), path[1].get()) : nullptr;
}

std::shared_ptr<Slot> MatchChainGameplay::GetSlotForBomb() const {
    for (const auto& slot : SelectedSlots())
        if (const auto current = slot->GetCurrentContent();
            current && current->IsDefault() && dynamic_cast<const Chip*>(current.get()))
            return slot;
    return nullptr;
}

// Strict rules must stand before loose ones. With the default limits for rows and columns, a rule
// of count 4 placed ahead of one of count 6 takes a path of seven slots, and the second is not
// reached.
std::shared_ptr<MatchChainGameplay::Combination> MatchChainGameplay::FindCombination() const {
    for (const auto& combination : combinations)
        if (combination && combination->IsSuitable(SelectedSlots()))
            return combination;
    return nullptr;
}

// Works through the selection, so it must run before slots are taken out of it.
void MatchChainGameplay::ClearOverlays() const {
    for (const auto& slot : SelectedSlots())
        if (auto* const overlay = OverlayOf(*slot))
            overlay->SetOverlay(nullptr);
}

// Must follow the change to the selection, since the rule and the bomb's slot are both found from
// it. Either can move with a single step, so old overlays go first.
void MatchChainGameplay::OnStackSizeChanged() {
    ClearOverlays();
    if (!GetSelectedMixRecipe())
        if (const auto combination = FindCombination())
            if (const auto slot = GetSlotForBomb())
                if (auto* const overlay = OverlayOf(*slot)) {
                    const auto bomb = LevelContent::GetItem<BombChipBase>(combination->bomb);
                    overlay->SetOverlay(bomb && !bomb->overlayID.empty()
                                            ? AssetManager::GetAsset<Sprite>(bomb->overlayID)
                                            : nullptr);
                }
    onStackCountChanged();
}

void MatchChainGameplay::UpdateStackLine() {
    if (!line)
        return;
    line->Clear();
    for (const auto& slot : SelectedSlots())
        line->AddPoint(slot->Position());
}

void MatchChainGameplay::RepaintLine() {
    if (line && ColorPalette())
        ItemColorPaletteExtensions::Repaint(line->Object(), *ColorPalette(), stackColor);
}

// The order matters: overlays are found through the selection and the line is redrawn from it, so
// the selection is emptied between the two.
void MatchChainGameplay::DropStack() {
    ClearOverlays();
    if (const auto set = GetSlots())
        set->ClearSelection();
    stackFilling = false;
    released = false;
    stackColor = ItemColorInfo::None;
    UpdateStackLine();
}

Routine MatchChainGameplay::WatchWait(std::weak_ptr<MatchChainGameplay> owner) {
    for (;;) {
        {
            // The inner scope lets go of the mode before the yield. Held across it, the suspended
            // routine would keep the mode alive from step to step.
            const auto self = owner.lock();
            if (!self || !self->IsAlive() || !self->stackFilling || self->released)
                co_return;
            // An external task holds the board, or the loop has moved on without a release.
            if (!self->IsWaitingForPlayerTurn() || self->GetNextTask()) {
                self->DropStack();
                co_return;
            }
        }
        co_yield NextStep;
    }
}

// One matching pair is enough for a move, because Matching accepts a path of two slots.
bool MatchChainGameplay::IsThereAnyPotentialTurns() {
    const auto set = GetSlots();
    if (!set)
        return false;
    for (const auto& [coordinate, slot] : Slots::Map(set->all)) {
        // Only what the player may draw: the move test agrees with SelectSlot.
        const ItemColorInfo colour = CurrentColour(*slot);
        if (!colour.IsMatchableColor() || !slot->IsInteractable())
            continue;
        for (const Side side : sidesToCheck)
            if (const auto near = (*slot)[side];
                near && near->IsInteractable() && colour.IsMatchWith(CurrentColour(*near)))
                return true;
    }
    return false;
}

void MatchChainGameplay::Combination::Serialize(Writer& writer) const {
    writer.Write("bomb", bomb);
    writer.Write("count", count);
    writer.Write("vertical", verticalCount);
    writer.Write("horizontal", horizontalCount);
}

void MatchChainGameplay::Combination::Deserialize(const Reader& reader) {
    reader.Read("bomb", bomb);
    reader.Read("count", count);
    reader.Read("vertical", verticalCount);
    reader.Read("horizontal", horizontalCount);
}

} // namespace KMatchThree::inline Core
