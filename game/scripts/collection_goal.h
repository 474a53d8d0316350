#pragma once

#include "engine/core/event.h"
#include "game/board/item_color.h"
#include "game/board/slot_content.h"
#include "game/board/slot_rating_provider.h"
#include "game/scripts/level_goal.h"

#include <memory>
#include <string>

namespace KMatchThree::inline Core {

class HitContext;
class LevelGameplayTask;

// Asks for board contents of one kind to be destroyed: a number of them, or with `all` every one
// on the board. A content counts as its destruction starts, or, when the goal has a collecting
// effect, as the effect lands on the goal's counter. Once complete it stays so.
class CollectionGoal : public LevelGoal, public ISlotRatingProvider {
public:
    // Whether the content is of the kind that the goal collects.
    virtual bool ContentFilter(const LevelContent& content) const = 0;
    // 10 for a slot whose current content the goal would collect, until it is complete.
    int RateSlot(const Slot& slot) override;

    bool IsComplete() override;
    bool IsFailed() const override { return false; }
    // With `all` what is left on the board, else what is left to collect.
    std::string GetCounterValue() override;
    // A content in a slot that is not on its way out and that the goal collects.
    bool ValidateExistedContent(const LevelContent& content) const;

    // Those of a goal, then the size of the collection.
    std::vector<const Type*> GetVariblesTypes() const override;
    void SetupVariable(const std::shared_ptr<ISerializable>& variable) override;

    void OnAddToSpace(Space& space) override;

    // "collectingEffect" after the entries of a goal.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    int count = 10;
    bool all = false;
    // Never above the count.
    int collected = 0;
    // The body that flies a collected content to the counter; empty for none.
    std::string collectingEffect;
    bool isComplete = false;

protected:
    CollectionGoal() = default;

private:
    void OnStartDestroying(SlotContent& content);
    void OnStartTask(LevelGameplayTask& task);
    // Sends the content's picture to the first counter that shows; false when it cannot fly.
    bool Fly(SlotContent& content);
    void Collect();

    Subscription destructions;
    Subscription tasks;
};

// Collects the chips of one colour.
class ColorCollectionGoal final : public CollectionGoal, public IColored {
public:
    bool IsUnique() const override { return false; }
    bool ContentFilter(const LevelContent& content) const override;
    std::shared_ptr<const Sprite> GetIcon() const override { return icon; }
    // Paints the counter in the goal's colour.
    void OnCounterCreated(LevelGoalCounter& counter) override;

    // Those of a collection, then a colour.
    std::vector<const Type*> GetVariblesTypes() const override;
    void SetupVariable(const std::shared_ptr<ISerializable>& variable) override;

    // Turns the design colour into the board's, and finds the chip's picture of it, before the
    // counters are made.
    void OnAddToSpace(Space& space) override;

    ItemColorInfo ColorInfo() const override { return colorInfo; }
    void SetColorInfo(ItemColorInfo value) override { colorInfo = value; }

    ItemColorInfo colorInfo;
    std::shared_ptr<const Sprite> icon;
};

// Collects the contents of one catalogue ID.
class ContentCollectionGoal final : public CollectionGoal {
public:
    bool IsUnique() const override { return false; }
    // The ID is matched exactly.
    bool ContentFilter(const LevelContent& content) const override;
    std::shared_ptr<const Sprite> GetIcon() const override { return icon; }

    // Those of a collection, then a content ID.
    std::vector<const Type*> GetVariblesTypes() const override;
    // An ID without a value takes the first destroyable content of the catalogue. The icon is the
    // small icon of the first catalogue content of the ID.
    void SetupVariable(const std::shared_ptr<ISerializable>& variable) override;

    // "contentID" after the entries of a collection.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::string contentID;
    std::shared_ptr<const Sprite> icon;
};

} // namespace KMatchThree::inline Core
