/*
 * Counts the points of a level, reports additions and newly reached stars to the level's event
 * hub, and saves the value. Without a hub it counts silently.
 */
#include "game/gameplay/score.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/contexts/live_context.h"
#include "game/board/level_events.h"

namespace KMatchThree::inline Core {

void Score::AddScore(int points) {
    if (points <= 0)
        return;
    // Taken before the value changes, to compare with the count after it.
    const int before = StarCount();
    value += points;
    if (events)
        events->onAddScore.Raise(points);
    const int after = StarCount();
    // One event for each star: an addition that lifts the count from 0 to 2 raises it twice.
    for (int star = before; star < after; ++star)
        if (events)
            events->onReachedTheStar.Raise();
}

int Score::StarCount() const {
    return stars.GetCount(value);
}

bool Score::StarIsReached(int starNumber) const {
    switch (starNumber) {
    case 1: return value >= stars.First;
    case 2: return value >= stars.Second;
    case 3: return value >= stars.Third;
    default: return false;
    }
}

void Score::OnAddToSpace(Space& space) {
    GameEntity::OnAddToSpace(space);
    if (const auto home = Context())
        events = home->GetArgument<LevelScriptEvents>();
    // The event carries an addition, not the total, so 0 announces the score without adding to it.
    if (events)
        events->onAddScore.Raise(0);
}

void Score::Serialize(Writer& writer) const {
    GameEntity::Serialize(writer);
    writer.Write("score", value);
}

void Score::Deserialize(const Reader& reader) {
    GameEntity::Deserialize(reader);
    reader.Read("score", value);
}

} // namespace KMatchThree::inline Core
