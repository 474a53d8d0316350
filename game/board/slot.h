#pragma once

#include "base/utilities/sides.h"
#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "framework/controls/clickables.h"
#include "game/board/slot_content.h"
#include "game/board/slot_module.h"

#include <memory>
#include <optional>
#include <vector>

namespace KMatchThree::inline Core {

class Slots;

// One cell of the board. It keeps its contents sorted by base kind (blocks, chips, modifiers,
// generators), knows its neighbours and where a chip in it would fall, and passes hits on to the
// right contents. Slots are board contents themselves; the slot set indexes and bakes them.
class Slot final : public LevelContent, public ICastable {
public:
    using ContentList = std::vector<std::shared_ptr<SlotContent>>;

    // The size of one cell in board units.
    static constexpr float Offset = .7f;

    // The base kinds of slot content by their order within a slot, built from the catalogue when
    // the first slot joins a board.
    static const std::vector<const Type*>& BaseContentTypeOrder();
    // The base kind that the first catalogue item of the class reports; SlotContent without one.
    static const Type& GetBaseType(const Type& type);
    template <class C>
    static const Type& GetBaseType() {
        return GetBaseType(TypeOf<C>());
    }

    const Type& GetContentBaseType() const override;

    // The list of the content's base kind, made when missing.
    ContentList& GetContentList(const SlotContent& item);
    // Puts the content into this slot. A content of a unique kind first releases, without killing,
    // those of its kind that lie here.
    void AddContent(const std::shared_ptr<SlotContent>& content);
    // Lists the content without anything else, for a big content's other cells.
    void LinkContent(const std::shared_ptr<SlotContent>& content);
    void RemoveContent(const std::shared_ptr<SlotContent>& content);

    // The first content of the first kind that has one; null for an empty slot.
    std::shared_ptr<SlotContent> GetCurrentContent() const;
    // The colour of the first coloured content; none without one.
    ItemColorInfo GetCurrentColor() const;
    std::vector<std::shared_ptr<SlotContent>> GetAllContent() const;
    // The contents of B's own list that are B; nothing when there is no list under B.
    template <class B>
    std::optional<std::vector<std::shared_ptr<B>>> GetAllContent() const;
    template <class B>
    bool HasBaseContent() const;
    // The first content of C's base kind, when that is a C.
    template <class C>
    std::shared_ptr<C> GetContent() const;
    template <class C>
    bool HasContent() const {
        return HasContentOf(GetBaseType<C>(), [](const SlotContent& item) {
            return dynamic_cast<const C*>(&item) != nullptr;
        });
    }

    // Holds a chip or a block.
    bool IsFilled() const;
    // Alive, visible and without a block.
    bool IsActiveSlot() const;
    // Whether a block lies here, and how it blocks; an obstacle without one.
    bool IsBlocked(BlockingType& type) const;

    // The neighbour on the side, or null.
    std::shared_ptr<Slot> operator[](Side side) const;
    void SetNear(Side side, const std::shared_ptr<Slot>& slot);
    // The sides toward which content leaves it, each with the slot it would fall into next.
    void CalculateFallingSlot();
    // The live, visible and unblocked targets of a live, visible and unblocked slot.
    std::vector<std::shared_ptr<Slot>> GetFallingSlots() const;

    int Hit(const std::shared_ptr<HitContext>& context);
    int HitAndScore(const std::shared_ptr<HitContext>& context);

    bool IsInteractable() const;
    Vector2 ClickPosition() const override { return Position(); }
    bool IsAvaliableForClick(int /*mode*/) const override { return IsEnabled(); }
    void OnSelect();
    void OnUnselect();

    std::shared_ptr<Slots> SlotSet() const { return slots.lock(); }
    void SetSlotSet(const std::shared_ptr<Slots>& value) { slots = value; }

    Routine Hiding() override;
    Routine HidingAndKill() override;
    void OnAddToSpace(Space& space) override;
    void OnRemoveFromSpace(Space& space) override;

    int2 coordinate;
    OrderedMap<Side, std::weak_ptr<Slot>> nearSlot;
    OrderedMap<const Type*, ContentList> content;
    OrderedMap<Side, std::weak_ptr<Slot>> falling;
    bool isSelected = false;

    Event<SlotContent&> onAddContent;
    Event<SlotContent&> onRemoveContent;
    Event<> onCalculateFallingSlot;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const ContentList* FindList(const Type& baseType) const;
    bool HasContentOf(const Type& baseType, bool (*is)(const SlotContent&)) const;
    // The first content of the kind with that order, or null.
    std::shared_ptr<SlotContent> FirstOfOrder(int order) const;

    std::weak_ptr<Slots> slots;
    // The content that was selected with the slot.
    std::weak_ptr<SlotContent> selected;
};

template <class B>
std::optional<std::vector<std::shared_ptr<B>>> Slot::GetAllContent() const {
    const ContentList* const list = FindList(TypeOf<B>());
    if (!list)
        return std::nullopt;
    std::vector<std::shared_ptr<B>> found;
    for (const auto& item : *list)
        if (auto match = std::dynamic_pointer_cast<B>(item))
            found.push_back(std::move(match));
    return found;
}

template <class B>
bool Slot::HasBaseContent() const {
    const ContentList* const list = FindList(TypeOf<B>());
    return list && !list->empty();
}

template <class C>
std::shared_ptr<C> Slot::GetContent() const {
    const ContentList* const list = FindList(GetBaseType<C>());
    return list && !list->empty() ? std::dynamic_pointer_cast<C>(list->front()) : nullptr;
}

template <class B>
bool SlotModule::HasBaseContent() const {
    for (const auto& slot : Slots())
        if (slot->HasBaseContent<B>())
            return true;
    return false;
}

template <class C>
bool SlotModule::HasContent() const {
    for (const auto& slot : Slots())
        if (slot->HasContent<C>())
            return true;
    return false;
}

template <class B>
std::vector<std::shared_ptr<B>> SlotModule::GetContent() const {
    std::vector<std::shared_ptr<B>> found;
    for (const auto& slot : Slots())
        if (auto own = slot->GetAllContent<B>())
            found.insert(found.end(), own->begin(), own->end());
    return found;
}

template <class C>
std::shared_ptr<C> SingleSlotModule::GetContent() const {
    const auto own = slot.lock();
    auto found = own ? own->GetContent<C>() : nullptr;
    return Exists(found) ? found : nullptr;
}

} // namespace KMatchThree::inline Core
