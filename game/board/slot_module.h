#pragma once

#include "base/utilities/int2.h"
#include "engine/math/vector.h"
#include "framework/spaces/game_entity.h"

#include <memory>
#include <vector>

namespace KMatchThree::inline Core {

using namespace Kovalt;

class Slot;
class SlotContent;

// Records in which slot or slots a content lies. The slot keeps it up to date as the content
// enters and leaves; everyone else asks it where the content is. It holds its slots weakly.
class SlotModule : public Module {
public:
    // The coordinate of the centre slot.
    virtual int2 Center() const = 0;
    // Where the centre slot stands on the board; (0, 0) without a slot.
    virtual Vector2 Position() const;
    // The slots covered, centre first.
    virtual std::vector<std::shared_ptr<Core::Slot>> Slots() const = 0;
    virtual bool HasSlot() const { return !Slots().empty(); }
    virtual bool Has(const Core::Slot& slot) const;
    // The content now lies in this slot.
    virtual void SetCenterSlot(const std::shared_ptr<Core::Slot>& slot) = 0;
    // The content no longer lies in this slot.
    virtual void Remove(const Core::Slot& slot) = 0;
    // The centre slot, or null.
    virtual std::shared_ptr<Core::Slot> Slot() const;

    // Puts the content into every covered slot.
    void AddContent(const std::shared_ptr<SlotContent>& content) const;

    // Whether some covered slot has contents of the base kind B.
    template <class B>
    bool HasBaseContent() const;
    // Whether some covered slot holds a C among the contents of C's base kind.
    template <class C>
    bool HasContent() const;
    // Every content of the base kind B of every covered slot, slot after slot.
    template <class B>
    std::vector<std::shared_ptr<B>> GetContent() const;
};

// The module of a content that lies in one slot.
class SingleSlotModule final : public SlotModule {
public:
    int2 Center() const override;
    Vector2 Position() const override;
    // Nothing once the slot has been killed.
    std::vector<std::shared_ptr<Core::Slot>> Slots() const override;
    bool HasSlot() const override { return !slot.expired(); }
    bool Has(const Core::Slot& other) const override;
    void SetCenterSlot(const std::shared_ptr<Core::Slot>& value) override { slot = value; }
    void Remove(const Core::Slot& other) override;
    std::shared_ptr<Core::Slot> Slot() const override { return slot.lock(); }

    // The first content of C's base kind in the slot, when that is a live C.
    template <class C>
    std::shared_ptr<C> GetContent() const;

private:
    std::weak_ptr<Core::Slot> slot;
};

// The module of a big content, which covers several slots. The slot that it was put into is the
// centre; the others, found by the content's shape, only hold a link to it.
class MultipleSlotModule final : public SlotModule {
public:
    // The null coordinate while it lies in no slot.
    int2 Center() const override;
    std::vector<std::shared_ptr<Core::Slot>> Slots() const override;
    void SetCenterSlot(const std::shared_ptr<Core::Slot>& value) override;
    void Remove(const Core::Slot& other) override;

private:
    std::vector<std::weak_ptr<Core::Slot>> slots;
};

} // namespace KMatchThree::inline Core
