/*
 * Turns touches into moves on the board and tells which moves exist. A touch stores a slot in
 * matchingSlot, a release over it queues a MatchingTask, and the start of a task settles through
 * releasedTask whether that slot is kept. Matcher grows a colour group from one slot; FindMoves
 * runs it over the board, and ShowOverlay passes the groups through ContentsOf and FindCombination
 * to preview their bombs. The search for a mix recipe also serves the test for remaining turns, so
 * a bomb counts as a turn under the same conditions that let it mix.
 */
#include "game/gameplay/match_click_gameplay.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/log.h"
#include "engine/drawing/sprite.h"
#include "framework/bodies/asset_manager.h"
#include "framework/controls/touch_control.h"
#include "framework/spaces/space.h"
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

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <utility>

namespace KMatchThree::inline Core {
namespace {

// A touch picks the nearest slot within one cell.
constexpr float slotReach = Slot::Offset;

// Null for empty content as well as for content without a colour, so callers need one test. The
// pointer is borrowed and lives no longer than the content.
const IColored* ColoredOf(const std::shared_ptr<SlotContent>& content) {
    return dynamic_cast<const IColored*>(content.get());
}

// A recipe whose mix the catalogue lacks counts as none.
bool HasMix(const ChipMixRecipe& recipe) {
    if (LevelContent::GetItem<ChipMix>(recipe.mix))
        return true;
    KDebug::Log::Warning(
        fmt::format("The recipe of {} and {} names the mix {}, which the catalogue "
                    "lacks",
                    recipe.firstChip, recipe.secondChip, recipe.mix));
    return false;
}

bool Contains(const std::vector<std::shared_ptr<Slot>>& slots, const std::shared_ptr<Slot>& slot) {
    return std::ranges::find(slots, slot) != slots.end();
}

} // namespace

// Takes the bounding box of the contents' centres and compares its spans with the rule. Null
// entries and contents without a module still count towards the size, but add nothing to the box.
bool MatchClickGameplay::Combination::IsSuitable(
    const std::vector<std::shared_ptr<SlotContent>>& contents) const {
    if (static_cast<int>(contents.size()) < count)
        return false;
    int left = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MAX;
    int top = INT_MIN;
    for (const auto& content : contents)
        if (const SlotModule* const module = content ? content->GetSlotModule() : nullptr) {
            const int2 center = module->Center();
            left = std::min(left, center.X());
            right = std::max(right, center.X());
            bottom = std::min(bottom, center.Y());
            top = std::max(top, center.Y());
        }
    // The limits cross only if no content had a module. Leaving here also keeps the subtractions
    // below from overflowing on INT_MAX and INT_MIN.
    if (left > right)
        return false;
    // Four contents in columns 2 to 5 of one row give horizontal 3 and vertical 0, which the
    // default vertCount of 1 refuses.
    const int horizontal = right - left;
    const int vertical = top - bottom;
    if (vertical < vertCount || horizontal < horizCount)
        return false;
    // With vertCount 1 and horizCount 2, a group spanning 3 columns and 1 row passes, while one
    // spanning 2 by 2 does not.
    if (vertCount < horizCount)
        return horizontal > vertical;
    if (vertCount > horizCount)
        return vertical >= horizontal;
    return true;
}

void MatchClickGameplay::Combination::Serialize(Writer& writer) const {
    writer.Write("bomb", bomb);
    writer.Write("count", count);
    writer.Write("vertCount", vertCount);
    writer.Write("horizCount", horizCount);
}

void MatchClickGameplay::Combination::Deserialize(const Reader& reader) {
    reader.Read("bomb", bomb);
    reader.Read("count", count);
    reader.Read("vertCount", vertCount);
    reader.Read("horizCount", horizCount);
}

std::unique_ptr<ColorBake> MatchClickGameplay::GetColorBake() {
    return std::make_unique<LazyColorBake>();
}

// The subscription holds only a weak pointer, so it does not keep the gameplay alive, and a call
// that comes after its end does nothing. Without an event hub there is no subscription, and the
// overlays do not follow the tasks.
void MatchClickGameplay::OnAddToSpace(Space& space) {
    LevelGameplay::OnAddToSpace(space);
    const auto hub = Events();
    if (!hub)
        return;
    onStartTask = hub->onStartTask.Subscribe([owner = weak_from_this()](LevelGameplayTask& task) {
        if (const auto self = std::static_pointer_cast<MatchClickGameplay>(owner.lock()))
            self->OnStartTask(task);
    });
}

// Drops the strong reference to the slot too, so a gameplay taken off its space does not keep a
// piece of the board alive.
void MatchClickGameplay::OnRemoveFromSpace(Space& space) {
    onStartTask.Cancel();
    matchingSlot = nullptr;
    LevelGameplay::OnRemoveFromSpace(space);
}

void MatchClickGameplay::Serialize(Writer& writer) const {
    LevelGameplay::Serialize(writer);
    writer.Write("clickBouncing", clickBouncing);
    writer.Write("matchBouncing", matchBouncing);
    writer.Write("combinations", combinations);
    writer.Write("mixes", mixes);
}

void MatchClickGameplay::Deserialize(const Reader& reader) {
    LevelGameplay::Deserialize(reader);
    reader.Read("clickBouncing", clickBouncing);
    reader.Read("matchBouncing", matchBouncing);
    combinations = ReadObjects<Combination>(reader, "combinations");
    mixes = ReadObjects<ChipMixRecipe>(reader, "mixes");
}

void MatchClickGameplay::SetupControl(TouchControl& touchControl) {
    const std::weak_ptr<GameEntity> owner = weak_from_this();
    // Wraps a member function as a callback. The locked pointer is held for the length of the
    // call, so the gameplay cannot be destroyed in the middle of its own handler.
    const auto handler = [owner](void (MatchClickGameplay::*handle)(const TouchStory&)) {
        return [owner, handle](const TouchStory& touch) {
            if (const auto self = std::static_pointer_cast<MatchClickGameplay>(owner.lock()))
                (self.get()->*handle)(touch);
        };
    };
    onTouch = touchControl.onTouch.Subscribe(handler(&MatchClickGameplay::OnTouch));
    onTouchEnd = touchControl.onTouchEnd.Subscribe(handler(&MatchClickGameplay::OnTouchEnd));
}

void MatchClickGameplay::ClearControl(TouchControl& /*touchControl*/) {
    onTouch.Cancel();
    onTouchEnd.Cancel();
}

void MatchClickGameplay::OnStartTask(LevelGameplayTask& task) {
    if (dynamic_cast<WaitTask*>(&task))
        ShowOverlay();
    else
        HideOverelay();
    // A matching task that a script or a booster queued while a finger was down must not pop the
    // group under that finger and charge a move for it.
    const bool released = releasedTask.lock().get() == &task;
    // The mark serves one task start only. The comparison above must come first; an expired mark
    // locks to null, which equals no task.
    releasedTask.reset();
    if (!released)
        matchingSlot = nullptr;
}

bool MatchClickGameplay::AcceptsTouch(const TouchStory& touch) const {
    // Once a task is queued the wait is over, and a second finger must not queue another.
    return !touch.isOverUI && !IsLevelComplete() && IsWaitingForPlayerTurn() && !GetNextTask();
}

std::shared_ptr<Slot> MatchClickGameplay::SlotAt(Vector2 worldPoint) const {
    const auto home = GetSpace();
    return home ? home->clickables.Cast<Slot>(worldPoint, slotReach) : nullptr;
}

// Runs for each update of the finger, but pushes the board once per slot entered, since a slot
// that is already selected returns early. Sliding off to where there is no slot leaves the last
// selection in place.
void MatchClickGameplay::OnTouch(const TouchStory& touch) {
    if (!AcceptsTouch(touch))
        return;
    const auto slot = SlotAt(touch.currentWorldPosition);
    // While a script keeps the player to one layer, the slots outside it do not answer.
    if (!slot || slot == matchingSlot || !slot->IsInteractable())
        return;
    matchingSlot = slot;
    if (const auto board = GetField())
        board->Explode(slot->Position(), clickBouncing);
}

void MatchClickGameplay::OnTouchEnd(const TouchStory& touch) {
    // A pointer that the system took away taps nothing.
    if (touch.isCanceled || !AcceptsTouch(touch) || !matchingSlot ||
        !matchingSlot->IsInteractable())
        return;
    // Lifting the finger elsewhere queues nothing, so a player can back out of a tap by sliding
    // away.
    if (SlotAt(touch.currentWorldPosition) != matchingSlot)
        return;
    // AcceptsTouch has just made sure that no task was queued, so the one read back here is the
    // one this release asked for. OnStartTask recognises it by address.
    NextTask<MatchingTask>();
    releasedTask = GetNextTask();
}

// A flood fill whose growing list is also its record of visited slots. It is moved into each
// recursive call and back out, so the branches share one list without copying it. With red,
// universal and blue chips in a row, a start at red takes the universal chip and then, compared
// with that chip, the blue one.
std::vector<std::shared_ptr<Slot>>
MatchClickGameplay::Matcher(std::vector<std::shared_ptr<Slot>> all,
                            const std::shared_ptr<Slot>& center) const {
    const auto* const colour = center ? ColoredOf(center->GetCurrentContent()) : nullptr;
    if (!colour)
        return all;
    // The centre must be in the list before its neighbours are visited, or two matching slots
    // would call each other without end.
    all.push_back(center);
    for (const auto& [side, near] : center->nearSlot) {
        const auto slot = near.lock();
        if (Sides::IsSlanted(side) || !slot || Contains(all, slot))
            continue;
        const auto* const other = ColoredOf(slot->GetCurrentContent());
        // Compared with the slot it was reached from: a universal chip joins two colours.
        if (other && other->ColorInfo().IsMatchWith(colour->ColorInfo()))
            all = Matcher(std::move(all), slot);
    }
    return all;
}

// Collects the slots under coloured contents, then takes groups off that list until it is empty.
// Singles are removed as well, but not returned.
std::vector<std::vector<std::shared_ptr<Slot>>> MatchClickGameplay::FindMoves() const {
    std::vector<std::vector<std::shared_ptr<Slot>>> groups;
    const auto set = GetSlots();
    if (!set)
        return groups;
    std::vector<std::shared_ptr<Slot>> candidates;
    for (const auto& [coordinate, slot] : set->all) {
        const auto current = slot->GetCurrentContent();
        const SlotModule* const module = current ? current->GetSlotModule() : nullptr;
        if (!ColoredOf(current) || !module)
            continue;
        // A content that covers several slots offers each of them, and Contains keeps a slot from
        // being listed twice.
        for (const auto& covered : module->Slots())
            if (!Contains(candidates, covered))
                candidates.push_back(covered);
    }
    while (!candidates.empty()) {
        const auto start = candidates.front();
        auto group = Matcher({}, start);
        // Erased on its own because Matcher returns an empty group for a start without a colour.
        // The list would then never shrink and the loop would not end.
        std::erase(candidates, start);
        // Dropping the whole group here is what keeps it from being found again from another of
        // its slots.
        std::erase_if(candidates, [&group](const auto& slot) { return Contains(group, slot); });
        if (group.size() >= 2)
            groups.push_back(std::move(group));
    }
    return groups;
}

// The neighbour is written only when a recipe is returned; on null it stays as the caller left it.
std::shared_ptr<ChipMixRecipe>
MatchClickGameplay::FindNeighbourRecipe(const BombChipBase& bomb, const Slot& slot,
                                        std::shared_ptr<Chip>& neighbour) const {
    // The earlier recipe wins; of the chips that fit it, the one on the earlier side.
    for (const auto& recipe : mixes) {
        if (!recipe)
            continue;
        for (const Side side : Sides::straight) {
            const auto near = slot[side];
            auto chip = near ? std::dynamic_pointer_cast<Chip>(near->GetCurrentContent()) : nullptr;
            if (!chip || !(recipe->pair() == Pair<std::string>(bomb.ID(), chip->ID())))
                continue;
            // The lack of a mix concerns the recipe and not the side, so the search moves on to
            // the next recipe. Asking only after the chips fit keeps warnings to recipes that
            // would have been used.
            if (!HasMix(*recipe))
                break;
            neighbour = std::move(chip);
            return recipe;
        }
    }
    return nullptr;
}

bool MatchClickGameplay::CanMix(const Slot& slot) const {
    const auto bomb = std::dynamic_pointer_cast<BombChipBase>(slot.GetCurrentContent());
    std::shared_ptr<Chip> neighbour;
    return bomb && FindNeighbourRecipe(*bomb, slot, neighbour);
}

// Looks for one matching pair instead of building groups, because two touching contents are
// already a move. The bombs get their own pass, so the recipe search runs only on a board without
// such a pair.
bool MatchClickGameplay::IsThereAnyPotentialTurns() {
    const auto set = GetSlots();
    if (!set)
        return false;
    for (const auto& [coordinate, slot] : set->all) {
        const auto* const colour = ColoredOf(slot->GetCurrentContent());
        if (!colour || !colour->ColorInfo().IsMatchableColor())
            continue;
        for (const Side side : Sides::straight) {
            const auto near = (*slot)[side];
            const auto* const other = near ? ColoredOf(near->GetCurrentContent()) : nullptr;
            if (other && colour->ColorInfo().IsMatchWith(other->ColorInfo()))
                return true;
        }
    }
    // A lone bomb can be tapped only into a mix.
    for (const auto& [coordinate, slot] : set->all)
        if (CanMix(*slot))
            return true;
    return false;
}

// A content that covers four slots is listed once. A group of five slots made of it and one chip
// therefore counts as two contents when a combination asks for its number.
std::vector<std::shared_ptr<SlotContent>>
MatchClickGameplay::ContentsOf(const std::vector<std::shared_ptr<Slot>>& slots) {
    std::vector<std::shared_ptr<SlotContent>> contents;
    for (const auto& slot : slots)
        if (auto current = slot->GetCurrentContent();
            current && std::ranges::find(contents, current) == contents.end())
            contents.push_back(std::move(current));
    return contents;
}

// The order of the list is the priority. If a rule for 4 contents stands before one for 6 with the
// same spans, a group of 7 takes the first and the second is never reached.
std::shared_ptr<MatchClickGameplay::Combination> MatchClickGameplay::FindCombination(
    const std::vector<std::shared_ptr<SlotContent>>& contents) const {
    for (const auto& combination : combinations)
        if (combination && combination->IsSuitable(contents))
            return combination;
    return nullptr;
}

void MatchClickGameplay::ShowOverlay() {
    for (const auto& group : FindMoves()) {
        const auto contents = ContentsOf(group);
        const auto combination = FindCombination(contents);
        const auto bomb =
            combination ? LevelContent::GetItem<BombChipBase>(combination->bomb) : nullptr;
        const auto sprite = bomb && !bomb->overlayID.empty()
                                ? AssetManager::GetAsset<Sprite>(bomb->overlayID)
                                : nullptr;
        // A group is left unmarked when it fits no combination, when the catalogue lacks the bomb,
        // or when the bomb names no overlay or its sprite is not found.
        if (!sprite)
            continue;
        for (const auto& content : contents)
            if (auto* const overlaid = dynamic_cast<IContentWithOverlay*>(content.get())) {
                overlaid->SetOverlay(sprite);
                // Set only when an overlay was really given, so that HideOverelay can skip its
                // walk over the contents otherwise.
                overlaysShown = true;
            }
    }
}

void MatchClickGameplay::HideOverelay() {
    // Every task starts here, and most find nothing shown.
    const auto home = Context();
    // The context is tested first, so without one the flag stays set and a later call can still
    // clear the overlays.
    if (!home || !std::exchange(overlaysShown, false))
        return;
    // Walks all contents and not the groups found earlier, since chips may have moved or changed
    // since the overlays were shown.
    for (const auto& content : home->GetAll<SlotContent>())
        if (auto* const overlaid = dynamic_cast<IContentWithOverlay*>(content.get()))
            overlaid->SetOverlay(nullptr);
}

} // namespace KMatchThree::inline Core
