#pragma once

#include "engine/core/event.h"
#include "game/scripts/level_goal.h"

namespace KMatchThree::inline Core {

// Asks for a number of scored matches, each solution of the swap mode counting one.
class CombinationsGoal final : public LevelGoalWithIcon {
public:
    bool IsComplete() override { return count <= 0; }
    bool IsFailed() const override { return false; }
    // What is left, never below 0.
    std::string GetCounterValue() override;

    // Those of a goal, then the size of a collection, whose count it takes.
    std::vector<const Type*> GetVariblesTypes() const override;
    void SetupVariable(const std::shared_ptr<ISerializable>& variable) override;

    void OnAddToSpace(Space& space) override;

    int count = 12;

private:
    void OnMatchSoultion();

    Subscription matches;
};

} // namespace KMatchThree::inline Core
