/*
 * Keeps a cell's contents in lists by base kind and works out from them what blocks the cell,
 * where content falls from it and what a hit reaches. Joining a space prepares the bottom fall
 * side and an empty list for each known kind; AddContent and RemoveContent then keep lists, slot
 * modules and events in step. CalculateFallingSlot needs the coordinate, neighbours and slot set
 * in place, and its targets stay as stored until it runs again. The order of kinds and the lookup
 * of a class's kind are global, shared by all slots.
 */
#include "game/board/slot.h"

#include "engine/core/global.h"
#include "framework/contexts/live_context.h"
#include "framework/routines/coroutine_extensions.h"
#include "game/board/field.h"
#include "game/board/hit_context.h"
#include "game/board/level.h"
#include "game/board/slot_module.h"
#include "game/board/slots.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/score.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

namespace KMatchThree::inline Core {
namespace {

// A separate flag marks the list as done, so even an empty result is not built again. Prototypes
// that join the catalogue after the first call do not change the order.
struct BaseTypeOrder {
    bool built = false;
    std::vector<const Type*> types;
};

struct BaseTypeCache {
    std::unordered_map<const Type*, const Type*> types;
};

} // namespace

const std::vector<const Type*>& Slot::BaseContentTypeOrder() {
    auto& order = Global<BaseTypeOrder>();
    if (order.built)
        return order.types;
    std::vector<std::shared_ptr<SlotContent>> prototypes = GetStorage().Items<SlotContent>();
    // The sort is stable, so prototypes of equal order keep their catalogue sequence. With orders
    // 2, 1, 1 and kinds A, B, B the result is B, A, as each kind is entered once.
    std::ranges::stable_sort(prototypes, {}, [](const auto& prototype) {
        return SlotContent::BaseOrderOf(TypeOf(*prototype));
    });
    for (const auto& prototype : prototypes) {
        const Type* const baseType = &prototype->GetContentBaseType();
        if (std::ranges::find(order.types, baseType) == order.types.end())
            order.types.push_back(baseType);
    }
    order.built = true;
    return order.types;
}

const Type& Slot::GetBaseType(const Type& type) {
    auto& cache = Global<BaseTypeCache>().types;
    if (const auto found = cache.find(&type); found != cache.end())
        return *found->second;
    // The fallback is cached like a real match, so a class that had no catalogue item when first
    // asked for keeps SlotContent as its kind.
    const Type* baseType = &TypeOf<SlotContent>();
    for (const auto& item : GetStorage().Items<LevelContent>())
        if (type.IsAssignableFrom(TypeOf(*item))) {
            baseType = &item->GetContentBaseType();
            break;
        }
    cache[&type] = baseType;
    return *baseType;
}

const Type& Slot::GetContentBaseType() const {
    return TypeOf<Slot>();
}

Slot::ContentList& Slot::GetContentList(const SlotContent& item) {
    return content[&item.GetContentBaseType()];
}

// The slot must already be owned by a shared_ptr, because it hands itself to the module as the
// centre slot.
void Slot::AddContent(const std::shared_ptr<SlotContent>& item) {
    if (!item)
        return;
    const auto self = std::static_pointer_cast<Slot>(shared_from_this());
    ContentList& list = GetContentList(*item);
    if (item->IsUniqueContent()) {
        // Released, not killed: whoever put the new one here decides what becomes of the old.
        for (const auto& released : ContentList(list))
            if (SlotModule* const module = released->GetSlotModule())
                module->Remove(*this);
        list.clear();
    }
    // The content leaves its former slots before it is listed here. Their onRemoveContent is
    // therefore raised before this slot's onAddContent, and no old slot still lists it when
    // OnChangeSlot runs.
    if (SlotModule* const module = item->GetSlotModule())
        for (const auto& previous : module->Slots())
            previous->RemoveContent(item);
    GetContentList(*item).push_back(item);
    if (SlotModule* const module = item->GetSlotModule())
        module->SetCenterSlot(self);
    item->OnChangeSlot();
    onAddContent.Raise(*item);
}

void Slot::LinkContent(const std::shared_ptr<SlotContent>& item) {
    if (item)
        GetContentList(*item).push_back(item);
}

void Slot::RemoveContent(const std::shared_ptr<SlotContent>& item) {
    if (!item)
        return;
    if (SlotModule* const module = item->GetSlotModule())
        module->Remove(*this);
    // Erases every entry of the item, so one that was linked twice goes at once. Listeners are
    // told afterwards and see the slot without it, and they are told even if it was not listed.
    std::erase(GetContentList(*item), item);
    onRemoveContent.Raise(*item);
}

std::shared_ptr<SlotContent> Slot::GetCurrentContent() const {
    for (const auto& [type, list] : content)
        if (!list.empty())
            return list.front();
    return nullptr;
}

// Looks past the first content: when that has no colour, a coloured one behind it still decides.
ItemColorInfo Slot::GetCurrentColor() const {
    for (const auto& item : GetAllContent())
        if (dynamic_cast<const IColored*>(item.get()))
            return item->ColorInfo();
    return ItemColorInfo::None;
}

std::vector<std::shared_ptr<SlotContent>> Slot::GetAllContent() const {
    std::vector<std::shared_ptr<SlotContent>> all;
    for (const auto& [type, list] : content)
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

// Looks up without inserting, unlike GetContentList. Null means that the kind has no list at all,
// which differs from an empty list.
const Slot::ContentList* Slot::FindList(const Type& baseType) const {
    const auto found = content.find(&baseType);
    return found == content.end() ? nullptr : &found->second;
}

bool Slot::HasContentOf(const Type& baseType, bool (*is)(const SlotContent&)) const {
    const ContentList* const list = FindList(baseType);
    return list && std::ranges::any_of(*list, [is](const auto& item) { return is(*item); });
}

std::shared_ptr<SlotContent> Slot::FirstOfOrder(int order) const {
    for (const auto& [type, list] : content)
        if (!list.empty() && SlotContent::BaseOrderOf(*type) == order)
            return list.front();
    return nullptr;
}

bool Slot::IsFilled() const {
    return FirstOfOrder(BaseContentOrder::chip) || FirstOfOrder(BaseContentOrder::block);
}

bool Slot::IsActiveSlot() const {
    return IsAlive() && Visible() && !FirstOfOrder(BaseContentOrder::block);
}

// Read the type only after a true result: it is set to Obstacle in advance, for blocks that do not
// implement IBlocking and for slots without a block alike.
bool Slot::IsBlocked(BlockingType& type) const {
    type = BlockingType::Obstacle;
    const auto block = FirstOfOrder(BaseContentOrder::block);
    if (!block)
        return false;
    if (const auto* const blocking = dynamic_cast<const IBlocking*>(block.get()))
        type = blocking->GetBlockingType();
    return true;
}

std::shared_ptr<Slot> Slot::operator[](Side side) const {
    const auto found = nearSlot.find(side);
    return found == nearSlot.end() ? nullptr : found->second.lock();
}

void Slot::SetNear(Side side, const std::shared_ptr<Slot>& slot) {
    nearSlot[side] = slot;
}

// Walks from the slot along each of its fall sides to the first cell without a block. Take cells
// A, B and C in a line: if B's block is a Hole and C is open, A's target is C; if B's block is an
// Obstacle, A has none.
void Slot::CalculateFallingSlot() {
    const auto board = GetField();
    const auto set = SlotSet();
    const auto turnLoop = Gameplay();
    const BlockingType gap = turnLoop ? turnLoop->nullSlotBlockingType : BlockingType::Obstacle;
    std::vector<Side> sides;
    for (const auto& [side, target] : falling)
        sides.push_back(side);
    // The side stays as a key even when no target is found, since the keys are what tells the next
    // calculation where to look.
    for (const Side side : sides) {
        falling[side].reset();
        if (!(*this)[side] || !board || !set)
            continue;
        const area cells = board->GetLevel().Area();
        for (int2 at = coordinate; cells.Contains(at);) {
            at = at + side;
            const auto found = set->all.find(at);
            if (found == set->all.end()) {
                // A missing slot that counts as a hole is stepped over. The walk still ends,
                // because the loop condition fails once the position leaves the level's area.
                if (gap == BlockingType::Hole)
                    continue;
                break;
            }
            BlockingType blocking{};
            if (!found->second->IsBlocked(blocking)) {
                falling[side] = found->second;
                break;
            }
            if (blocking == BlockingType::Obstacle)
                break;
        }
    }
    onCalculateFallingSlot.Raise();
}

std::vector<std::shared_ptr<Slot>> Slot::GetFallingSlots() const {
    std::vector<std::shared_ptr<Slot>> targets;
    if (!IsActiveSlot())
        return targets;
    // Targets are checked again at the time of asking. One that has been blocked since the
    // calculation is left out, but no farther slot replaces it until the next calculation.
    for (const auto& [side, target] : falling)
        if (auto slot = target.lock(); slot && slot->IsActiveSlot())
            targets.push_back(std::move(slot));
    return targets;
}

// A block takes the hit alone and shields the rest. Otherwise the modifiers are hit first and then
// the chip, and the points add up: modifiers giving 10 and a chip giving 20 make 30. If the first
// content is missing or no longer exists, nothing is hit and the result is 0.
int Slot::Hit(const std::shared_ptr<HitContext>& context) {
    const auto current = GetCurrentContent();
    if (!Exists(current))
        return 0;
    if (current->BaseOrder() == BaseContentOrder::block)
        return current->Hit(context);
    int points = 0;
    for (const auto& [type, list] : content)
        if (SlotContent::BaseOrderOf(*type) == BaseContentOrder::slotModifier)
            for (const auto& modifier : ContentList(list))
                points += modifier->Hit(context);
    if (current->BaseOrder() == BaseContentOrder::chip)
        points += current->Hit(context);
    return points;
}

int Slot::HitAndScore(const std::shared_ptr<HitContext>& context) {
    // The colour is read before the hit changes the slot; it is for the score effect.
    const ItemColorInfo colorInfo = GetCurrentColor();
    const int points = Hit(context);
    if (points <= 0)
        return points;
    if (const auto turnLoop = Gameplay(); turnLoop && turnLoop->GetScore())
        turnLoop->GetScore()->AddScore(points);
    ShowScoreEffect(points, colorInfo);
    return points;
}

bool Slot::IsInteractable() const {
    const auto board = GetField();
    return board && board->IsInteractable(*this);
}

// The content is remembered weakly, so selecting does not keep it alive, and one that is freed
// meanwhile gets no OnUnselect.
void Slot::OnSelect() {
    if (isSelected)
        return;
    isSelected = true;
    const auto current = GetCurrentContent();
    selected = current;
    if (current)
        current->OnSelect();
}

void Slot::OnUnselect() {
    if (!isSelected)
        return;
    isSelected = false;
    // The content that was selected, wherever it lies now.
    if (const auto content = std::exchange(selected, {}).lock())
        content->OnUnselect();
}

// The contents hide side by side and the slot follows only when all are done. Disabling it earlier
// would run OnDisable, which calls Hide on whatever it holds.
Routine Slot::Hiding() {
    std::vector<Routine> hidings;
    for (const auto& item : GetAllContent())
        hidings.push_back(item->Hiding());
    co_yield Parallel(std::move(hidings));
    co_yield LevelContent::Hiding();
}

Routine Slot::HidingAndKill() {
    std::vector<Routine> hidings;
    for (const auto& item : GetAllContent())
        hidings.push_back(item->HidingAndKill());
    co_yield Parallel(std::move(hidings));
    co_yield LevelContent::HidingAndKill();
}

void Slot::OnAddToSpace(Space& space) {
    LevelContent::OnAddToSpace(space);
    // Bottom is only a default: an existing entry is kept, and sides added before stay. Without
    // any key CalculateFallingSlot would find nothing to do.
    if (!falling.contains(Side::Bottom))
        falling[Side::Bottom].reset();
    // Indexing creates the missing lists, kind by kind in the global order. From then on
    // GetAllContent<B>() gives an empty vector for an unused kind instead of nullopt.
    for (const Type* type : BaseContentTypeOrder())
        content[type];
}

void Slot::OnRemoveFromSpace(Space& space) {
    // GetAllContent returns a copy, so contents may drop out of the slot's lists while they are
    // being killed.
    for (const auto& item : GetAllContent())
        item->HideAndKill();
    LevelContent::OnRemoveFromSpace(space);
}

void Slot::OnEnable() {
    LevelContent::OnEnable();
    for (const auto& item : GetAllContent())
        item->SetEnabled(true);
}

void Slot::OnDisable() {
    LevelContent::OnDisable();
    for (const auto& item : GetAllContent())
        item->Hide();
}

} // namespace KMatchThree::inline Core
