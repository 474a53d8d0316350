/*
 * Tracks the goal of earning a number of stars. OnAddToSpace fetches the score and the event hub
 * from the space's context; from then on star events drive the counter, while completion and slot
 * rating ask the score directly.
 */
#include "game/scripts/star_goal.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/spaces/space.h"
#include "game/board/design_variables.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/gameplay/score.h"

#include <algorithm>

namespace KMatchThree::inline Core {

bool StarGoal::IsComplete() {
    // Without a score, as before OnAddToSpace, the goal counts as not complete.
    return score && score->StarIsReached(starCount);
}

std::string StarGoal::GetCounterValue() {
    // With starCount 3 and one star heard this gives 2, and it never falls below 0.
    return std::to_string(std::max(starCount - stars, 0));
}

int StarGoal::RateSlot(const Slot& slot) {
    if (IsComplete())
        return 0;
    const auto content = slot.GetCurrentContent();
    const auto* const destroyable = dynamic_cast<const IDestroyable*>(content.get());
    // Content that is gone or is not an IDestroyable rates 0.
    return Exists(content) && destroyable ? destroyable->ScoreReward() : 0;
}

std::vector<const Type*> StarGoal::GetVariblesTypes() const {
    auto types = LevelGoalWithIcon::GetVariblesTypes();
    types.push_back(&TypeOf<CountVariable>());
    return types;
}

void StarGoal::SetupVariable(const std::shared_ptr<ISerializable>& variable) {
    LevelGoalWithIcon::SetupVariable(variable);
    if (const auto* const count = dynamic_cast<const CountVariable*>(variable.get()))
        starCount = count->value;
}

void StarGoal::OnAddToSpace(Space& space) {
    LevelGoalWithIcon::OnAddToSpace(space);
    if (const auto shared = space.GetContext()) {
        score = shared->Get<Score>();
        scriptEvents = shared->GetArgument<LevelScriptEvents>();
    }
    // The weak pointer keeps the subscription from owning the goal.
    if (scriptEvents)
        starWatch = scriptEvents->onReachedTheStar.Subscribe(weak_from_this(),
                                                             [this] { OnReachedTheStar(); });
}

void StarGoal::OnReachedTheStar() {
    ++stars;
    // With starCount 3 the third star cancels the watch, yet the refresh below still runs for it.
    if (stars >= starCount)
        starWatch.Cancel();
    UIRefresh::Invoke();
}

void StarGoal::Serialize(Writer& writer) const {
    LevelGoalWithIcon::Serialize(writer);
    writer.Write("count", starCount);
}

void StarGoal::Deserialize(const Reader& reader) {
    LevelGoalWithIcon::Deserialize(reader);
    reader.Read("count", starCount);
}

} // namespace KMatchThree::inline Core
