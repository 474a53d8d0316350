#pragma once

#include "engine/core/event.h"
#include "game/board/level_extension.h"

#include <memory>
#include <string>
#include <vector>

namespace KMatchThree::inline Core {

class Chip;
class ChipGeneratorController;
class LevelEvents;
class LevelGameplayTask;
class Slots;

// Caps how many chips of one catalogue ID the board may hold: while the cap is reached, extended
// generators leave out the cases that make that chip. Its count is taken afresh when gravity starts
// and grows with every chip of the ID made since, so a destroyed chip frees its place only at the
// next count. A charge in a generator's cell is not held back.
class ChipLimiter final : public LevelExtension {
public:
    // The chips of the ID in the visible slots, at the start of each gravity task.
    void OnStartTask(LevelGameplayTask& task);
    void OnGenerate(Chip& chip);
    // A content of another ID, or one of this ID while the count is below the cap.
    bool IsAllowed(const LevelContent& content) const;

    std::vector<const Type*> GetVariblesTypes() const override;
    // The ID from a ContentIDVariable, the cap from a CountVariable.
    void SetupVariable(const std::shared_ptr<ISerializable>& variable) override;

    // Joins the board's generator controller and listens to the board's tasks and generators.
    void OnAddToSpace(Space& space) override;
    void OnRemoveFromSpace(Space& space) override;

    std::string chipID;
    int count = 0;
    int currentCount = 0;
    std::shared_ptr<LevelEvents> events;
    std::shared_ptr<Slots> slots;
    std::weak_ptr<ChipGeneratorController> controller;

private:
    Subscription tasks;
    Subscription generated;
};

} // namespace KMatchThree::inline Core
