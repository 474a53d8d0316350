#pragma once

#include "framework/spaces/game_entity.h"
#include "game/scripts/level_stars.h"

#include <cstdint>
#include <memory>

namespace KMatchThree::inline Core {

using namespace Kovalt;

class LevelScriptEvents;

// The points of one level run. It tells the level script of every addition and of every star
// threshold that an addition crosses; thresholds count as reached at equality.
class Score final : public GameEntity {
public:
    Score() = default;
    explicit Score(LevelStars stars) : stars(stars) {}

    int Value() const { return value; }
    void SetValue(int points) { value = points; }
    const LevelStars& Stars() const { return stars; }
    void SetStars(LevelStars value) { stars = value; }

    // Nothing for 0 or less.
    void AddScore(int points);
    int StarCount() const;
    // False for any number but 1, 2 and 3.
    bool StarIsReached(int starNumber) const;

    // Takes the level script's hub from its context and shows it the starting value.
    void OnAddToSpace(Space& space) override;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

private:
    int value = 0;
    LevelStars stars;
    std::shared_ptr<LevelScriptEvents> events;
};

} // namespace KMatchThree::inline Core
