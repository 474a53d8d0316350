#pragma once

#include "engine/core/event.h"
#include "game/board/slot_rating_provider.h"
#include "game/scripts/level_goal.h"

#include <memory>

namespace KMatchThree::inline Core {

class LevelScriptEvents;
class Score;

// Asks for a number of the level's stars. Its counter counts the stars as the score announces
// them, while whether it is reached compares the score with the threshold itself.
class StarGoal final : public LevelGoalWithIcon, public ISlotRatingProvider {
public:
    // Never for a number of stars but 1, 2 and 3.
    bool IsComplete() override;
    // A lack of stars never loses the level by itself.
    bool IsFailed() const override { return false; }
    // The stars still missing.
    std::string GetCounterValue() override;
    // The points that the slot's current content would bring, until the goal is reached.
    int RateSlot(const Slot& slot) override;

    // A level's design gives the number of stars as a count.
    std::vector<const Type*> GetVariblesTypes() const override;
    void SetupVariable(const std::shared_ptr<ISerializable>& variable) override;

    // Takes the score and listens for its stars.
    void OnAddToSpace(Space& space) override;

    // "count" after the entries of a goal with an icon.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::shared_ptr<Score> score;
    int starCount = 3;
    std::shared_ptr<LevelScriptEvents> scriptEvents;
    // The stars heard of so far.
    int stars = 0;

private:
    void OnReachedTheStar();

    Subscription starWatch;
};

} // namespace KMatchThree::inline Core
