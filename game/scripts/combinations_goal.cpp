/*
 * Counts down from the design's collection size by one for each match solution that the level's
 * events report, and stops listening once nothing is left.
 */
#include "game/scripts/combinations_goal.h"

#include "game/board/design_variables.h"
#include "game/board/level_events.h"

#include <algorithm>

namespace KMatchThree::inline Core {

std::string CombinationsGoal::GetCounterValue() {
    // Cancelling at 0 ends the countdown, so the clamp matters for a design size below 0, which is
    // complete from the start.
    return std::to_string(std::max(count, 0));
}

std::vector<const Type*> CombinationsGoal::GetVariblesTypes() const {
    std::vector<const Type*> types = LevelGoalWithIcon::GetVariblesTypes();
    types.push_back(&TypeOf<CollectionSizeVariable>());
    return types;
}

void CombinationsGoal::SetupVariable(const std::shared_ptr<ISerializable>& variable) {
    LevelGoalWithIcon::SetupVariable(variable);
    // A size that asks for everything keeps the count it had, for there is no "all" of matches.
    if (const auto* const size = dynamic_cast<const CollectionSizeVariable*>(variable.get()))
        count = size->count;
}

void CombinationsGoal::OnAddToSpace(Space& space) {
    LevelGoalWithIcon::OnAddToSpace(space);
    if (const auto& hub = Events())
        matches = hub->onMatchSoultion.Subscribe(
            weak_from_this(), [this](MatchThreeGameplaySolution&) { OnMatchSoultion(); });
}

void CombinationsGoal::OnMatchSoultion() {
    --count;
    // From 12, the twelfth match brings the count to 0 and drops the subscription.
    if (IsComplete())
        matches.Cancel();
    UIRefresh::Invoke();
}

} // namespace KMatchThree::inline Core
